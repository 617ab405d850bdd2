#pragma once

#include "commands/command.hpp"

#include <span>

namespace scrivlet {

// The commands the page may invoke, in the order the surface lists them.
std::span<const Command> command_table();

// Runs the named command and tells `answer` its result once: at once, or for a command
// that watches a program it started, later from the main loop. An unknown name runs
// nothing and answers "command NAME not found".
void dispatch(const CommandContext& context, std::string_view name, const nlohmann::json& args,
              const Answer& answer);

} // namespace scrivlet
