#pragma once

#include "commands/shortcut_control.hpp"
#include "common/glib_handle.hpp"
#include "common/result.hpp"
#include "shell/shortcut_actions.hpp"

#include <array>
#include <functional>
#include <gio/gio.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace scrivlet {

// The three shortcuts bound through the desktop portal's GlobalShortcuts interface, where a
// Wayland session lets no program grab keys itself. The desktop decides (often by asking the
// user) which keys trigger them; each activation calls the handler once with the event.
class PortalShortcuts final : public ShortcutControl {
  public:
    // Asks the portal on `bus` for a session and binds the shortcuts; `answered` is called
    // each time the desktop has said which it bound. Fails with the reason when the portal
    // offers no GlobalShortcuts interface.
    static Result<std::unique_ptr<PortalShortcuts>> create(GDBusConnection* bus,
                                                           const ShortcutKeys& keys,
                                                           ShortcutHandler handler,
                                                           std::function<void()> answered);
    ~PortalShortcuts() override;
    PortalShortcuts(const PortalShortcuts&) = delete;
    PortalShortcuts& operator=(const PortalShortcuts&) = delete;

    // The keys asked for; the desktop may have given others.
    const ShortcutKeys& keys() const override { return m_keys; }
    // Whether the desktop has bound shortcut `index`; false until it answers.
    bool is_bound(std::size_t index) const override { return m_bound.at(index); }
    // Asks the desktop to bind the shortcuts again with `accelerator` preferred; a shortcut
    // stays bound as before until it answers.
    bool bind(std::size_t index, const std::string& accelerator) override;
    // True once the desktop has bound any of the shortcuts.
    bool available() const override;

  private:
    using Answer = void (PortalShortcuts::*)(guint32 response, GVariant* results);

    PortalShortcuts(GDBusConnection* bus, const ShortcutKeys& keys, ShortcutHandler handler,
                    std::function<void()> answered);
    // Calls `method` with `arguments`, then `options` with a fresh handle token; the
    // portal's answer goes to `answer`.
    void request(const char* method, std::vector<GVariant*> arguments, GVariantBuilder* options,
                 Answer answer);
    void bind_shortcuts();
    void on_session(guint32 response, GVariant* results);
    void on_bound(guint32 response, GVariant* results);
    static void on_response(GDBusConnection*, const char*, const char*, const char*, const char*,
                            GVariant* parameters, gpointer self);
    static void on_activated(GDBusConnection*, const char*, const char*, const char*, const char*,
                             GVariant* parameters, gpointer self);

    GObjectPtr<GDBusConnection> m_bus;
    ShortcutHandler m_handler;
    std::function<void()> m_answered;
    ShortcutKeys m_keys;
    std::array<bool, std::tuple_size_v<ShortcutKeys>> m_bound{};
    std::string m_session; // empty until the portal has made it
    guint m_activated_signal = 0;
    // The one request waiting for its answer.
    guint m_response_signal = 0;
    Answer m_answer = nullptr;
    unsigned m_requests = 0;
};

} // namespace scrivlet
