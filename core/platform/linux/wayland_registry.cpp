/*
 * Lists the compositor's global interface names. It connects, attaches a listener that appends
 * each announced interface to a vector, and makes one roundtrip so the initial globals are all
 * received; the unique_ptr deleters then close the connection.
 */
#include "platform/linux/wayland_registry.hpp"

#include <memory>
#include <wayland-client.h>

namespace scrivlet::platform {
namespace {

using Display = std::unique_ptr<wl_display, decltype(&wl_display_disconnect)>;
using Registry = std::unique_ptr<wl_registry, decltype(&wl_registry_destroy)>;

void on_global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
}

// Nothing is removed, since the list is read once and the connection then closes.
void on_global_remove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener listener{&on_global, &on_global_remove};

} // namespace

Result<std::vector<std::string>> wayland_globals() {
    const Display display(wl_display_connect(nullptr), &wl_display_disconnect);
    if (!display)
        return Failure{"the Wayland compositor cannot be reached"};
    // Declared after the display, so it is destroyed first, while its connection is still open.
    const Registry registry(wl_display_get_registry(display.get()), &wl_registry_destroy);
    std::vector<std::string> globals;
    wl_registry_add_listener(registry.get(), &listener, &globals);
    if (wl_display_roundtrip(display.get()) < 0)
        return Failure{"the Wayland compositor did not list its globals"};
    return globals;
}

} // namespace scrivlet::platform
