// Runs one command of the surface through the same dispatcher as the window, with no
// window: the black-box way to drive Scrivlet's core from a shell or a test.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/linux/xdg_paths.hpp"
#include "shell/command_table.hpp"

namespace {

constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

constexpr std::string_view usage = R"(Usage: scrivlet-command NAME [JSON]
       scrivlet-command NAME -

Runs one Scrivlet command against the data folder of the current user
($XDG_DATA_HOME/com.scrivlet.desktop) and prints its answer.

  NAME   the command, for example clips_list or clips_upsert
  JSON   one JSON object of named arguments (default: {})
  -      read the JSON arguments from standard input instead

Exit status: 0 and the JSON result on standard output when the command succeeds;
1 and the command's message on standard error when it fails; 2 when the
arguments of this program, or the JSON, are malformed.
)";

int usage_error(std::string_view message) {
    std::cerr << "scrivlet-command: " << message << "\n\n" << usage;
    return exit_usage;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (argc < 2 || argc > 3)
        return usage_error("expected a command name and at most one JSON argument");
    const std::string_view name = argv[1];
    if (name.starts_with('-'))
        return usage_error("unknown option " + std::string(name));

    std::string text = argc == 3 ? argv[2] : "{}";
    if (text == "-")
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    const auto args = nlohmann::json::parse(text, nullptr, false);
    if (args.is_discarded())
        return usage_error("the arguments are not valid JSON");

    const scrivlet::platform::XdgPaths paths;
    scrivlet::ImageTable images;
    const scrivlet::CommandContext context{paths, images};
    const auto answer = scrivlet::dispatch(context, name, args);
    if (!answer) {
        std::cerr << answer.error() << '\n';
        return exit_failed;
    }
    std::cout << answer.value() << '\n';
    return 0;
}
