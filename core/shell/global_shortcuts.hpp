#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace scrivlet {

// The three system-wide shortcuts, grabbed with keybinder for the life of the object.
// Each press calls the handler once with the shortcut's event name.
class GlobalShortcuts {
  public:
    using Handler = std::function<void(std::string_view event)>;

    // A shortcut that cannot be registered costs one line on standard error, nothing more.
    explicit GlobalShortcuts(Handler handler);
    ~GlobalShortcuts();
    GlobalShortcuts(const GlobalShortcuts&) = delete;
    GlobalShortcuts& operator=(const GlobalShortcuts&) = delete;

  private:
    struct Binding {
        GlobalShortcuts* owner = nullptr;
        std::string_view event;
        std::string keystring; // empty when not bound
    };

    static void on_press(const char* keystring, void* binding);

    Handler m_handler;
    std::array<Binding, 3> m_bindings;
};

} // namespace scrivlet
