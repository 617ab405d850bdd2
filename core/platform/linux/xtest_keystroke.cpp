/*
 * Synthesises paste keystrokes through XTest on a display connection that the object opens and
 * owns. The constructor keeps that connection only when the XTest extension answers, so a null
 * m_display makes every later call report unavailable or do nothing. send maps a PasteKeys value
 * to keysyms and resolves all of them to keycodes before it touches the server. It then lets go of
 * the modifiers the user still holds, presses the chord in order and releases it in reverse.
 * has_focus and keys_for pass the target window to helpers in the x11 namespace.
 */
#include "platform/linux/xtest_keystroke.hpp"

#include "platform/linux/x11_windows.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <vector>

namespace scrivlet::platform {

XTestKeystroke::XTestKeystroke() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    // The event, error and version numbers are not used afterwards; whether the extension exists
    // decides alone whether the connection is kept.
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
    return m_display && window != None && x11::has_focus_within(m_display, window);
}

// Without a connection no class can be read, so the plain Ctrl+V answer is given.
PasteKeys XTestKeystroke::keys_for(unsigned long window) const {
    if (!m_display)
        return PasteKeys::control_v;
    const auto [instance, class_name] = x11::class_hint(m_display, window);
    return paste_keys_for(instance, class_name);
}

void XTestKeystroke::release_held_modifiers() {
    char pressed[32] = {};
    XQueryKeymap(m_display, pressed);
    XModifierKeymap* modifiers = XGetModifierMapping(m_display);
    if (!modifiers)
        return;
    // The modifier map has eight rows, one per modifier, each max_keypermod keycodes wide, and
    // zero marks an unused slot. XQueryKeymap's 32 bytes form a 256-bit set indexed by keycode, so
    // keycode 50 is bit 2 of byte 6.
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
    // Every keycode is looked up first, so a keysym missing from the keymap returns false before
    // any key goes down and no key is left held.
    std::vector<KeyCode> codes;
    for (KeySym symbol : chord) {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        if (code == 0)
            return false;
        codes.push_back(code);
    }
    // A modifier the user still holds would otherwise join the chord, turning Ctrl+V into, say,
    // Ctrl+Alt+V in the target.
    release_held_modifiers();
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
    // XSync flushes the fake events and waits for the server, so they have reached it before send
    // returns true.
    XSync(m_display, False);
    return true;
}

} // namespace scrivlet::platform
