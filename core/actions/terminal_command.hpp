#pragma once

#include "common/result.hpp"
#include "platform/launcher.hpp"

#include <string>
#include <string_view>

namespace scrivlet {

// At most 20,000 bytes, not blank, no NUL.
bool is_acceptable_terminal_command(std::string_view command);

// Matches the destructive patterns anywhere in the ASCII-lower-cased text, ends included.
bool is_destructive_command(std::string_view command);

// The four-line AppleScript that has Terminal run the trimmed command: the macOS hand-off.
std::string terminal_script(std::string_view command);

// Checks the command and runs it in the first terminal emulator that starts; `done` is told
// once that terminal has been watched, from the main loop, or at once when none starts.
void run_terminal_command(const platform::Launcher& launcher, const std::string& command,
                          bool allow_destructive, const Done<void>& done);

} // namespace scrivlet
