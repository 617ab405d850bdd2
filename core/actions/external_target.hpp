#pragma once

#include "common/result.hpp"
#include "platform/launcher.hpp"

#include <string>

namespace scrivlet {

// Hands a web or mail address to xdg-open, or in private mode to a private window of the
// default browser, else of the first browser found that has one. Nothing else is ever opened.
// `done` is told at once, or for a private window once the browser has been watched, from
// the main loop.
void open_external_target(const platform::Launcher& launcher, const std::string& target,
                          bool private_mode, const Done<void>& done);

} // namespace scrivlet
