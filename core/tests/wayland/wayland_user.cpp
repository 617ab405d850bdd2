/*
 * Drives other Wayland clients from tests by running shell commands. It reads sway's window tree
 * to find the focused window's title, passes arguments to wl-copy, and starts a zenity window. The
 * zenity window's process id is kept so that the destructor can terminate it.
 */
#include "wayland/wayland_user.hpp"

#include "shell/app_under_test.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <signal.h>

namespace scrivlet::test {

std::string sway_focused_title() {
    using nlohmann::json;
    const auto tree = json::parse(shell_output("swaymsg -t get_tree"), nullptr, false);
    std::string title;
    // Walks the tiled and floating children depth first, so a focused match at any depth sets the
    // title.
    const std::function<void(const json&)> visit = [&](const json& node) {
        // Dialogs float; either kind of window counts.
        if (node.value("focused", false) && node.value("type", "").ends_with("con"))
            title = node.value("name", "");
        for (const char* children : {"nodes", "floating_nodes"})
            for (const auto& child : node.value(children, json::array()))
                visit(child);
    };
    // Bad swaymsg output parses to a discarded value, which leaves the title empty.
    if (!tree.is_discarded())
        visit(tree);
    return title;
}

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
