#include "wayland/wayland_user.hpp"

#include "shell/app_under_test.hpp"

#include <signal.h>

namespace scrivlet::test {

void wl_copy(const std::string& arguments) {
    shell_output("wl-copy " + arguments + " >/dev/null 2>&1");
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

OtherWaylandWindow::OtherWaylandWindow()
    : m_pid(std::stoi(shell_output("GDK_BACKEND=wayland zenity --info --title=Other --text=Other "
                                   ">/dev/null 2>&1 & echo $!"))) {}

OtherWaylandWindow::~OtherWaylandWindow() {
    ::kill(m_pid, SIGTERM);
}

} // namespace scrivlet::test
