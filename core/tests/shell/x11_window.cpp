/*
 * Gives the window tests their view of the X session. window_facts and active_window run xwininfo
 * and xprop through shell_output and parse the text they print, and request_close sends a close
 * message straight to a window. OtherWindow and HeldKeys each hold their own display connection
 * for as long as they live. Both use key_combination to turn xdotool-style key names into a key
 * code and a modifier mask: OtherWindow matches incoming presses against it, and HeldKeys grabs
 * that combination on the root window.
 */
#include "shell/x11_window.hpp"

#include "shell/app_under_test.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdlib>
#include <regex>
#include <tuple>
#include <utility>

namespace scrivlet::test {
namespace {

// The key code and modifier masks of "ctrl+shift+v".
std::pair<unsigned char, unsigned int> key_combination(Display* display, const std::string& keys) {
    unsigned int state = 0;
    std::size_t start = 0;
    // Every part before the last '+' is a modifier, and the rest is the key. For "ctrl+shift+v",
    // the loop reads "ctrl" and then "shift", giving ControlMask|ShiftMask, and start is left on
    // "v".
    for (std::size_t plus; (plus = keys.find('+', start)) != std::string::npos; start = plus + 1) {
        const std::string modifier = keys.substr(start, plus - start);
        // Any modifier name other than ctrl, shift or alt falls through to Mod4Mask, so "super"
        // lands there.
        state |= modifier == "ctrl"    ? ControlMask
                 : modifier == "shift" ? ShiftMask
                 : modifier == "alt"   ? Mod1Mask
                                       : Mod4Mask;
    }
    return {XKeysymToKeycode(display, XStringToKeysym(keys.substr(start).c_str())), state};
}

} // namespace

WindowFacts window_facts(unsigned long window) {
    const std::string id = std::to_string(window);
    const std::string info = shell_output("xwininfo -id " + id);
    const std::string state = shell_output("xprop -id " + id + " _NET_WM_STATE");
    // A field the tools' output does not contain keeps its default, for example a width of 0 when
    // xwininfo finds no window.
    WindowFacts facts;
    std::smatch match;
    if (std::regex_search(info, match, std::regex(R"(Width: (\d+))")))
        facts.width = std::stoi(match[1]);
    if (std::regex_search(info, match, std::regex(R"(Height: (\d+))")))
        facts.height = std::stoi(match[1]);
    // xwininfo prints IsViewable in its map state only when the window is mapped and shown.
    facts.viewable = info.find("IsViewable") != std::string::npos;
    facts.above = state.find("_NET_WM_STATE_ABOVE") != std::string::npos;
    facts.normal_hints = shell_output("xprop -id " + id + " WM_NORMAL_HINTS");
    return facts;
}

void request_close(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    XEvent event{};
    // This follows the WM_DELETE_WINDOW protocol: a WM_PROTOCOLS client message carrying the
    // WM_DELETE_WINDOW atom in its first data word. With no event mask, the event goes to the
    // client that created the window. XCloseDisplay flushes the queued event before closing.
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

unsigned long active_window() {
    const std::string line = shell_output("xprop -root _NET_ACTIVE_WINDOW");
    std::smatch match;
    // When the property is absent or names no window id, the answer is 0.
    if (!std::regex_search(line, match, std::regex(R"(window id # (0x[0-9a-f]+))")))
        return 0;
    // xprop prints the id in hexadecimal with a 0x prefix, so it is parsed in base 16.
    return std::strtoul(match[1].str().c_str(), nullptr, 16);
}

OtherWindow::OtherWindow() : m_display(XOpenDisplay(nullptr)) {
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 200, 100, 0, 0,
                                   WhitePixel(m_display, DefaultScreen(m_display)));
    XStoreName(m_display, m_window, "Other client");
    // Without an input hint the window manager never gives the window focus.
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(m_display, m_window, &hints);
    XSelectInput(m_display, m_window, KeyPressMask);
    XMapWindow(m_display, m_window);
    // XSync makes sure the server has the map request before polling starts.
    XSync(m_display, False);
    // The window manager ignores activation requests for a window it has not taken in yet.
    eventually([&] { return window_facts(m_window).viewable; });
}

OtherWindow::~OtherWindow() {
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

// Each poll drains every key press queued for the window. Presses that do not match are consumed
// and never looked at again.
bool OtherWindow::received_key(const std::string& keys, int timeout_ms) {
    const auto [wanted, state] = key_combination(m_display, keys);
    // Lock modifiers (Num Lock, Caps Lock) say nothing about the combination pressed.
    const unsigned int combination = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
    return eventually(
        [&] {
            XEvent event{};
            while (XCheckWindowEvent(m_display, m_window, KeyPressMask, &event))
                if (event.xkey.keycode == wanted && (event.xkey.state & combination) == state)
                    return true;
            return false;
        },
        timeout_ms);
}

HeldKeys::HeldKeys(const std::string& keys) : m_display(XOpenDisplay(nullptr)) {
    std::tie(m_keycode, m_state) = key_combination(m_display, keys);
    // The grab uses exactly this modifier mask on the root window and lasts only while this
    // connection stays open. XSync makes sure the grab is in place before the constructor returns.
    XGrabKey(m_display, m_keycode, m_state, DefaultRootWindow(m_display), True, GrabModeAsync,
             GrabModeAsync);
    XSync(m_display, False);
}

HeldKeys::~HeldKeys() {
    XUngrabKey(m_display, m_keycode, m_state, DefaultRootWindow(m_display));
    XCloseDisplay(m_display);
}

} // namespace scrivlet::test
