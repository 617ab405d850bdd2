#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace scrivlet {

// What each global shortcut sends and how standard error names it, in the order of
// ShortcutKeys.
struct ShortcutAction {
    std::string_view event;
    std::string_view name;
};

inline constexpr std::array<ShortcutAction, 3> shortcut_actions{{
    {"scrivlet://open-sticky", "Sticky Note"},
    {"scrivlet://open-clipboard", "Clipboard"},
    {"scrivlet://open-credentials", "Creds"},
}};

// Called once per press of a global shortcut, with the shortcut's event.
using ShortcutHandler = std::function<void(std::string_view event)>;

} // namespace scrivlet
