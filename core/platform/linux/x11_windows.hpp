#pragma once

#include <optional>
#include <string>

struct _XDisplay;

namespace scrivlet::platform::x11 {

using WindowId = unsigned long;

// Reading what X clients say of their windows. A window may go at any moment: a request
// about one that is gone answers nothing, and never ends the process.

// The window the window manager names in _NET_ACTIVE_WINDOW, or 0.
WindowId active_window(_XDisplay* display);

// The application behind any window of a client, a top-level one or the unmapped one that
// owns a selection, from the window, its ancestors, its WM_CLIENT_LEADER, the window it is
// transient for and its group leader: the first WM_CLASS's class among them, else the name
// of the process behind the first _NET_WM_PID on this machine.
std::optional<std::string> client_application(_XDisplay* display, WindowId window);

} // namespace scrivlet::platform::x11
