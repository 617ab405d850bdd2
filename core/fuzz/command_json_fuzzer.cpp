// Raw bytes as the JSON arguments of every command: what the page could send, unchecked.
#include "commands/command_table.hpp"
#include "fuzz_surface.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto args = nlohmann::json::parse(data, data + size, nullptr, false);
    if (args.is_discarded())
        return 0;
    for (const auto& command : scrivlet::command_table())
        scrivlet::fuzz::run_call(command.name, args);
    return 0;
}
