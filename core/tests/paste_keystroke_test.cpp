/*
 * Checks paste_keys_for, which picks the paste keystroke from a window's instance and class names.
 * The terminals listed get control_shift_v, and two of them get shift_insert_primary. Every other
 * window, including one with empty names, gets control_v.
 */
#include "platform/paste_keystroke.hpp"

#include <gtest/gtest.h>

namespace scrivlet::platform {
namespace {

// One window's instance and class names, with the keys expected for them.
struct Case {
    const char* instance;
    const char* class_name;
    PasteKeys keys;
};

TEST(PasteKeys, TerminalsByEitherPartOfTheirClassAnyCase) {
    for (const Case& c : {
             Case{"gnome-terminal-server", "Gnome-terminal", PasteKeys::control_shift_v},
             Case{"konsole", "konsole", PasteKeys::control_shift_v},
             Case{"kitty", "kitty", PasteKeys::control_shift_v},
             Case{"Alacritty", "Alacritty", PasteKeys::control_shift_v},
             Case{"org.wezfurlong.wezterm", "org.wezfurlong.wezterm", PasteKeys::control_shift_v},
             Case{"kgx", "org.gnome.Console", PasteKeys::control_shift_v},
             Case{"org.gnome.Ptyxis", "Ptyxis", PasteKeys::control_shift_v},
             Case{"xterm", "XTerm", PasteKeys::shift_insert_primary},
             Case{"urxvt", "URxvt", PasteKeys::shift_insert_primary},
             Case{"gedit", "Gedit", PasteKeys::control_v},
             Case{"Navigator", "firefox", PasteKeys::control_v},
             // A name that merely contains a terminal's is not one.
             Case{"xterminal-notes", "Notes", PasteKeys::control_v},
             Case{"", "", PasteKeys::control_v},
         })
        EXPECT_EQ(paste_keys_for(c.instance, c.class_name), c.keys)
            << c.instance << " / " << c.class_name;
}

} // namespace
} // namespace scrivlet::platform
