#pragma once

#include "commands/command_table.hpp"

#include <optional>

namespace scrivlet::test {

// The answer of a command that answers at once, as every command does that starts no
// program to watch.
inline Result<std::string> answer_now(const CommandContext& context, std::string_view name,
                                      const nlohmann::json& args) {
    std::optional<Result<std::string>> answer;
    dispatch(context, name, args, [&](Result<std::string> result) { answer = std::move(result); });
    return answer.value_or(Failure{"the command has not answered yet"});
}

} // namespace scrivlet::test
