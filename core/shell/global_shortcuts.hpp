#pragma once

#include "commands/shortcut_control.hpp"
#include "shell/shortcut_actions.hpp"

#include <array>
#include <string>
#include <string_view>
#include <tuple>

namespace scrivlet {

// The three system-wide shortcuts, grabbed with keybinder for the life of the object.
// Each press calls the handler once with the shortcut's event name.
class GlobalShortcuts final : public ShortcutControl {
  public:
    // A shortcut that cannot be registered costs one line on standard error, nothing more.
    GlobalShortcuts(const ShortcutKeys& keys, ShortcutHandler handler);
    ~GlobalShortcuts() override;
    GlobalShortcuts(const GlobalShortcuts&) = delete;
    GlobalShortcuts& operator=(const GlobalShortcuts&) = delete;

    const ShortcutKeys& keys() const override { return m_keys; }
    bool is_bound(std::size_t index) const override {
        return !m_bindings.at(index).keystring.empty();
    }
    bool bind(std::size_t index, const std::string& accelerator) override;
    void set_paused(bool paused) override;
    // An X11 display lets keys be grabbed, whether or not another program holds these.
    bool available() const override { return true; }

  private:
    struct Binding {
        GlobalShortcuts* owner = nullptr;
        std::string_view event;
        std::string keystring; // empty when not bound
    };

    static void on_press(const char* keystring, void* binding);

    ShortcutHandler m_handler;
    ShortcutKeys m_keys;
    bool m_paused = false;
    std::array<Binding, std::tuple_size_v<ShortcutKeys>> m_bindings;
};

} // namespace scrivlet
