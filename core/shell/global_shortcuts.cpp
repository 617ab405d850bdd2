#include "shell/global_shortcuts.hpp"

#include "common/accelerator.hpp"

#include <iostream>
#include <keybinder.h>

namespace scrivlet {

GlobalShortcuts::GlobalShortcuts(const ShortcutKeys& keys, ShortcutHandler handler)
    : m_handler(std::move(handler)) {
    keybinder_init();
    // Cooked mode matches the shifted key symbol, so Ctrl+Shift+V would never fire.
    keybinder_set_use_cooked_accelerators(FALSE);
    for (std::size_t i = 0; i < shortcut_actions.size(); ++i) {
        m_bindings[i] = {this, shortcut_actions[i].event, {}};
        bind(i, keys[i]);
    }
}

GlobalShortcuts::~GlobalShortcuts() {
    for (const Binding& binding : m_bindings)
        if (!binding.keystring.empty())
            keybinder_unbind(binding.keystring.c_str(), &on_press);
}

bool GlobalShortcuts::bind(std::size_t index, const std::string& accelerator) {
    Binding& binding = m_bindings.at(index);
    if (!binding.keystring.empty())
        keybinder_unbind(binding.keystring.c_str(), &on_press);
    binding.keystring.clear();
    m_keys[index] = accelerator;
    const auto keystring = to_gtk_accelerator(accelerator);
    if (keystring && keybinder_bind(keystring.value().c_str(), &on_press, &binding)) {
        binding.keystring = keystring.value();
        return true;
    }
    // keybinder only says that the grab failed, never why.
    const std::string reason =
        keystring ? "the combination is held by another program or cannot be grabbed"
                  : keystring.error();
    std::cerr << "Unable to register " << shortcut_actions[index].name << " shortcut: " << reason
              << std::endl;
    return false;
}

void GlobalShortcuts::set_paused(bool paused) {
    if (paused == m_paused)
        return;
    m_paused = paused;
    // A paused binding keeps its keystring, so that it counts as held and is grabbed again;
    // one another program held stays as it was.
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        const Binding& binding = m_bindings[i];
        if (binding.keystring.empty())
            continue;
        if (paused)
            keybinder_unbind(binding.keystring.c_str(), &on_press);
        else
            bind(i, m_keys[i]);
    }
}

void GlobalShortcuts::on_press(const char*, void* data) {
    const auto& binding = *static_cast<Binding*>(data);
    binding.owner->m_handler(binding.event);
}

} // namespace scrivlet
