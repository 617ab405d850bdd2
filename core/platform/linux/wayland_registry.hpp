#pragma once

#include "common/result.hpp"

#include <string>
#include <vector>

namespace scrivlet::platform {

// The interface names of the globals that the compositor named by WAYLAND_DISPLAY offers,
// read over a connection of its own that is closed again; fails when none can be made.
Result<std::vector<std::string>> wayland_globals();

} // namespace scrivlet::platform
