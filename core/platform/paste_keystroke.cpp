/*
 * Picks the paste keystroke for a window by comparing its instance and class names, without case,
 * with two fixed lists of window classes. The primary-selection list is checked before the
 * Ctrl+Shift+V list, and a name found on neither gets plain Ctrl+V.
 */
#include "platform/paste_keystroke.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace scrivlet::platform {
namespace {

using namespace std::string_view_literals;

// Window classes, in lower case, of terminal emulators that paste with Ctrl+Shift+V.
constexpr std::array control_shift_v_classes = {
    "gnome-terminal"sv,
    "gnome-terminal-server"sv,
    "konsole"sv,
    "xfce4-terminal"sv,
    "kitty"sv,
    "alacritty"sv,
    "foot"sv,
    "footclient"sv,
    "wezterm"sv,
    "org.wezfurlong.wezterm"sv,
    "tilix"sv,
    "com.gexperts.tilix"sv,
    "terminator"sv,
    "kgx"sv,
    "org.gnome.console"sv,
    "ptyxis"sv,
    "org.gnome.ptyxis"sv,
    "mate-terminal"sv,
    "lxterminal"sv,
    "qterminal"sv,
    "terminology"sv,
    "sakura"sv,
    "guake"sv,
    "tilda"sv,
    "st"sv,
    "st-256color"sv,
    "x-terminal-emulator"sv,
};

// Lower-case classes that paste only the primary selection from the keyboard; paste_keys_for
// checks this list first.
constexpr std::array primary_classes = {
    "xterm"sv, "uxterm"sv, "urxvt"sv, "rxvt"sv, "rxvt-unicode"sv,
};

// ranges::equal with a predicate also compares lengths, so a prefix never matches. Each char goes
// through unsigned char because tolower on a negative char is undefined.
bool same_without_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

template <std::size_t N>
bool names_one_of(std::string_view instance, std::string_view class_name,
                  const std::array<std::string_view, N>& classes) {
    // Either name matching any entry is enough, so an instance of "ST" matches "st" even when the
    // class is unknown.
    return std::ranges::any_of(classes, [&](std::string_view known) {
        return same_without_case(instance, known) || same_without_case(class_name, known);
    });
}

} // namespace

PasteKeys paste_keys_for(std::string_view instance, std::string_view class_name) {
    // A name on both lists would get the primary keystroke, since this list is checked first.
    if (names_one_of(instance, class_name, primary_classes))
        return PasteKeys::shift_insert_primary;
    if (names_one_of(instance, class_name, control_shift_v_classes))
        return PasteKeys::control_shift_v;
    return PasteKeys::control_v;
}

} // namespace scrivlet::platform
