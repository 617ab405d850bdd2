#pragma once

#include "commands/command.hpp"

#include <span>

namespace scrivlet {

// The commands the page may invoke, in the order the surface lists them.
std::span<const Command> command_table();

// Runs the named command. An unknown name runs nothing and answers "command NAME not found".
Result<std::string> dispatch(const CommandContext& context, std::string_view name,
                             const nlohmann::json& args);

} // namespace scrivlet
