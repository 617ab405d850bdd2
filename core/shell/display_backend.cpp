/*
 * Picks the GDK backend before GTK opens its display. The overload without arguments reads
 * GDK_BACKEND, WAYLAND_DISPLAY and DISPLAY. It queries the compositor's globals only when Wayland
 * is set and no backend is forced, then hands everything to the overload that takes a session,
 * which makes the decision. That decision prefers native Wayland when a data-control protocol is
 * offered, and otherwise XWayland when DISPLAY is set. global_shortcuts_available stands apart and
 * reads the display after GTK has opened it.
 */
#include "shell/display_backend.hpp"

#include "platform/linux/wayland_registry.hpp"

#include <algorithm>
#include <cstdlib>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

namespace scrivlet {
namespace {

// Searched in this order, so when both are offered the reason names the ext protocol.
constexpr std::string_view data_control_protocols[] = {"ext_data_control_manager_v1",
                                                       "zwlr_data_control_manager_v1"};

// An unset variable reads as empty, which the choice treats the same as one set to an empty value.
std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

DisplayBackendChoice choose_display_backend(const DisplaySession& session) {
    if (!session.gdk_backend.empty())
        return {"", "Scrivlet uses the display backend that GDK_BACKEND names (" +
                        std::string(session.gdk_backend) + ")"};
    if (session.wayland_display.empty())
        return {"", "Scrivlet runs on X11"};
    for (std::string_view protocol : data_control_protocols)
        if (std::ranges::find(session.wayland_globals, protocol) != session.wayland_globals.end())
            return {"wayland", "Scrivlet runs natively on Wayland: the compositor offers " +
                                   std::string(protocol) + ", which shows it every copy"};
    if (session.x11_display.empty())
        return {"wayland", "Scrivlet runs natively on Wayland without a data-control protocol "
                           "or XWayland: it sees copies only while its window is focused"};
    return {"x11", "Scrivlet runs on XWayland: this Wayland compositor offers no data-control "
                   "protocol, and on X11 it sees every copy"};
}

DisplayBackendChoice choose_display_backend() {
    DisplaySession session{
        variable("GDK_BACKEND"), variable("WAYLAND_DISPLAY"), variable("DISPLAY"), {}};
    if (session.gdk_backend.empty() && !session.wayland_display.empty()) {
        auto globals = platform::wayland_globals();
        // A failed query leaves the globals empty, so the choice falls through to XWayland or to
        // focused-only Wayland.
        if (globals)
            session.wayland_globals = std::move(globals.value());
    }
    auto choice = choose_display_backend(session);
    if (!choice.allowed.empty())
        gdk_set_allowed_backends(choice.allowed.c_str());
    return choice;
}

bool global_shortcuts_available() {
    // False for an X11 display inside a Wayland session too, since XWayland delivers grabbed keys
    // only while an X11 window has the focus.
    return GDK_IS_X11_DISPLAY(gdk_display_get_default()) && variable("WAYLAND_DISPLAY").empty();
}

} // namespace scrivlet
