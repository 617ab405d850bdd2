#pragma once

#include "platform/launcher.hpp"

#include <string>
#include <vector>

namespace scrivlet {

// The argv of each installed terminal emulator that would run the command, the user's own
// choice first: $TERMINAL, x-terminal-emulator, then the common ones. Each runs it in the
// user's login shell, and the shell stays open afterwards for the output.
std::vector<std::vector<std::string>> terminal_launches(const platform::Launcher& launcher,
                                                        const std::string& command);

} // namespace scrivlet
