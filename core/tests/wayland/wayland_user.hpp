#pragma once

// What a user does around the running app in a Wayland session: copies made by another
// client (wl-copy) and another client's window taking the focus.
#include <string>

namespace scrivlet::test {

// Runs wl-copy with `arguments` (shell syntax), which serves the copy in the background
// until another copy replaces it.
void wl_copy(const std::string& arguments);
// The text as one shell word.
std::string quoted(const std::string& text);

// The window that sway's tree marks as focused, by its title; empty when none is.
std::string sway_focused_title();

// A window of another Wayland client (zenity) titled "Other", which takes the focus while
// the object lives.
class OtherWaylandWindow {
  public:
    OtherWaylandWindow();
    ~OtherWaylandWindow();
    OtherWaylandWindow(const OtherWaylandWindow&) = delete;
    OtherWaylandWindow& operator=(const OtherWaylandWindow&) = delete;

  private:
    int m_pid;
};

} // namespace scrivlet::test
