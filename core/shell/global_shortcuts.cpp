#include "shell/global_shortcuts.hpp"

#include "common/accelerator.hpp"
#include "shell/display_backend.hpp"

#include <iostream>
#include <keybinder.h>

namespace scrivlet {
namespace {

struct Shortcut {
    std::string_view accelerator;
    std::string_view event;
    std::string_view name;
};

constexpr std::array<Shortcut, 3> shortcuts{{
    {"CommandOrControl+Shift+Space", "scrivlet://open-sticky", "Sticky Note"},
    {"CommandOrControl+Shift+V", "scrivlet://open-clipboard", "Clipboard"},
    {"CommandOrControl+Shift+Comma", "scrivlet://open-credentials", "Creds"},
}};

} // namespace

GlobalShortcuts::GlobalShortcuts(Handler handler) : m_handler(std::move(handler)) {
    if (!global_shortcuts_available()) {
        std::cerr << "Unable to register the shortcuts: global shortcuts are not available in "
                     "this Wayland session; bind `scrivlet --toggle clipboard` (or sticky, "
                     "credentials) in the desktop's keyboard settings"
                  << std::endl;
        return;
    }
    keybinder_init();
    // Cooked mode matches the shifted key symbol, so Ctrl+Shift+V would never fire.
    keybinder_set_use_cooked_accelerators(FALSE);
    for (std::size_t i = 0; i < shortcuts.size(); ++i) {
        const Shortcut& shortcut = shortcuts[i];
        Binding& binding = m_bindings[i];
        binding = {this, shortcut.event, {}};
        auto keystring = to_gtk_accelerator(shortcut.accelerator);
        if (keystring && keybinder_bind(keystring.value().c_str(), &on_press, &binding)) {
            binding.keystring = keystring.value();
            continue;
        }
        // keybinder only says that the grab failed, never why.
        const std::string reason =
            keystring ? "the combination is held by another program or cannot be grabbed"
                      : keystring.error();
        std::cerr << "Unable to register " << shortcut.name << " shortcut: " << reason << std::endl;
    }
}

GlobalShortcuts::~GlobalShortcuts() {
    for (const Binding& binding : m_bindings)
        if (!binding.keystring.empty())
            keybinder_unbind(binding.keystring.c_str(), &on_press);
}

void GlobalShortcuts::on_press(const char*, void* data) {
    const auto& binding = *static_cast<Binding*>(data);
    binding.owner->m_handler(binding.event);
}

} // namespace scrivlet
