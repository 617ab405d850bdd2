#pragma once

#include <array>
#include <string_view>

namespace scrivlet::platform {

// A global shortcut as it comes: the compact view it opens (named as `scrivlet --toggle`
// names it) and its keys in accelerator notation.
struct ShortcutDefault {
    std::string_view mode;
    std::string_view accelerator;
};

using ShortcutDefaults = std::array<ShortcutDefault, 3>;

// The product's own keys, for a macOS backend: there Command+Shift leaves the keys of
// terminals and input methods free.
inline constexpr ShortcutDefaults mac_shortcut_defaults{{
    {"sticky", "CommandOrControl+Shift+Space"},
    {"clipboard", "CommandOrControl+Shift+V"},
    {"credentials", "CommandOrControl+Shift+Comma"},
}};

// On Linux Ctrl+Shift+V is every terminal's paste and Ctrl+Shift+Space switches input
// methods. Super+Shift with these keys is bound by none of GNOME, KDE Plasma, Xfce,
// Cinnamon, their terminals and editors.
inline constexpr ShortcutDefaults linux_shortcut_defaults{{
    {"sticky", "Super+Shift+N"},
    {"clipboard", "Super+Shift+V"},
    {"credentials", "Super+Shift+Comma"},
}};

// The defaults of the platform this build is for.
#ifdef __APPLE__
inline constexpr const ShortcutDefaults& shortcut_defaults = mac_shortcut_defaults;
#else
inline constexpr const ShortcutDefaults& shortcut_defaults = linux_shortcut_defaults;
#endif

} // namespace scrivlet::platform
