#include "shell/x11_window.hpp"

#include "shell/app_under_test.hpp"

#include <X11/Xlib.h>
#include <regex>

namespace scrivlet::test {

WindowFacts window_facts(unsigned long window) {
    const std::string id = std::to_string(window);
    const std::string info = shell_output("xwininfo -id " + id);
    const std::string state = shell_output("xprop -id " + id + " _NET_WM_STATE");
    WindowFacts facts;
    std::smatch match;
    if (std::regex_search(info, match, std::regex(R"(Width: (\d+))")))
        facts.width = std::stoi(match[1]);
    if (std::regex_search(info, match, std::regex(R"(Height: (\d+))")))
        facts.height = std::stoi(match[1]);
    facts.viewable = info.find("IsViewable") != std::string::npos;
    facts.above = state.find("_NET_WM_STATE_ABOVE") != std::string::npos;
    facts.normal_hints = shell_output("xprop -id " + id + " WM_NORMAL_HINTS");
    return facts;
}

void request_close(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

} // namespace scrivlet::test
