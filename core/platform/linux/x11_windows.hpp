#pragma once

#include <optional>
#include <string>
#include <utility>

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

// Whether the window is one of this process's own, by its _NET_WM_PID on this machine.
bool is_own_window(_XDisplay* display, WindowId window);

// Whether `window`, or a window inside it (xterm's text area, say), has the keyboard focus.
bool has_focus_within(_XDisplay* display, WindowId window);

// The window's own WM_CLASS as (instance, class), both empty when it has none.
std::pair<std::string, std::string> class_hint(_XDisplay* display, WindowId window);

} // namespace scrivlet::platform::x11
