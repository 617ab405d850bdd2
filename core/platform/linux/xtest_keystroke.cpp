#include "platform/linux/xtest_keystroke.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <vector>

namespace scrivlet::platform {
namespace {

// The window's parent, or None at the root.
Window parent_of(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return None;
    if (children)
        XFree(children);
    return parent == root ? None : parent;
}

} // namespace

XTestKeystroke::XTestKeystroke() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    m_display = display;
}

XTestKeystroke::~XTestKeystroke() {
    if (m_display)
        XCloseDisplay(m_display);
}

bool XTestKeystroke::has_focus(unsigned long window) const {
    if (!m_display || window == None)
        return false;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // The window manager may focus a window inside the client's (xterm's text area, say).
    for (Window at = focus; at != None && at != PointerRoot; at = parent_of(m_display, at))
        if (at == window)
            return true;
    return false;
}

PasteKeys XTestKeystroke::keys_for(unsigned long window) const {
    XClassHint hint{};
    if (!m_display || !XGetClassHint(m_display, window, &hint))
        return PasteKeys::control_v;
    const PasteKeys keys =
        paste_keys_for(hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
    return keys;
}

void XTestKeystroke::release_held_modifiers() {
    char pressed[32] = {};
    XQueryKeymap(m_display, pressed);
    XModifierKeymap* modifiers = XGetModifierMapping(m_display);
    if (!modifiers)
        return;
    const int count = 8 * modifiers->max_keypermod;
    for (int i = 0; i < count; ++i) {
        const KeyCode code = modifiers->modifiermap[i];
        if (code != 0 && (pressed[code / 8] & (1 << (code % 8))))
            XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    }
    XFreeModifiermap(modifiers);
}

bool XTestKeystroke::send(PasteKeys keys) {
    if (!m_display)
        return false;
    std::vector<KeySym> chord;
    switch (keys) {
    case PasteKeys::control_v:
        chord = {XK_Control_L, XK_v};
        break;
    case PasteKeys::control_shift_v:
        chord = {XK_Control_L, XK_Shift_L, XK_v};
        break;
    case PasteKeys::shift_insert_primary:
        chord = {XK_Shift_L, XK_Insert};
        break;
    }
    std::vector<KeyCode> codes;
    for (KeySym symbol : chord) {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        if (code == 0)
            return false;
        codes.push_back(code);
    }
    release_held_modifiers();
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
    XSync(m_display, False);
    return true;
}

} // namespace scrivlet::platform
