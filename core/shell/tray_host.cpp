/*
 * Asks the session bus, synchronously and with a short timeout, whether the StatusNotifier watcher
 * reports a registered host. No bus, no watcher, an error or a non-boolean value all count as no
 * host.
 */
#include "shell/tray_host.hpp"

#include "common/glib_handle.hpp"

#include <gio/gio.h>
#include <memory>

namespace scrivlet {
namespace {

using GVariantPtr = std::unique_ptr<GVariant, FreeWith<g_variant_unref>>;

// The watcher answers at once when it is there; no answer in this time counts as none.
constexpr int call_timeout_ms = 500;

} // namespace

bool tray_host_present() {
    GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus)
        return false;
    // NO_AUTO_START keeps the call from launching a watcher. A missing service, an error or a
    // timeout leaves `reply` null.
    const GVariantPtr reply(g_dbus_connection_call_sync(
        bus.get(), "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
        "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", "org.kde.StatusNotifierWatcher", "IsStatusNotifierHostRegistered"),
        G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, call_timeout_ms, nullptr, nullptr));
    if (!reply)
        return false;
    GVariant* value = nullptr;
    g_variant_get(reply.get(), "(v)", &value);
    // Takes ownership of the unboxed value so it is released on return.
    const GVariantPtr registered(value);
    return g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
}

} // namespace scrivlet
