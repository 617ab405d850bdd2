#pragma once

#include <string_view>

namespace scrivlet::platform {

// The keystroke that pastes the clipboard in an application.
enum class PasteKeys {
    control_v,
    // Terminal emulators leave Ctrl+V to the program running in them.
    control_shift_v,
    // xterm and rxvt paste only the primary selection from the keyboard.
    shift_insert_primary,
};

// Chosen by either part of the window's class (WM_CLASS on X11), compared without case.
PasteKeys paste_keys_for(std::string_view instance, std::string_view class_name);

// Sends the paste keystroke into another application's window, as if the user had typed it.
// A window is named by the desktop's own handle (an X window id on X11).
class PasteKeystroke {
  public:
    virtual ~PasteKeystroke() = default;

    // Whether keystrokes can be synthesised on this desktop at all.
    virtual bool available() const = 0;
    // Whether `window`, or a window inside it, has the keyboard focus now.
    virtual bool has_focus(unsigned long window) const = 0;
    virtual PasteKeys keys_for(unsigned long window) const = 0;
    // Lets go of the modifiers the user still holds, then types `keys`.
    virtual bool send(PasteKeys keys) = 0;
};

} // namespace scrivlet::platform
