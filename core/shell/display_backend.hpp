#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scrivlet {

// Which of GDK's backends Scrivlet runs on, chosen before GTK opens its display.
struct DisplayBackendChoice {
    // For gdk_set_allowed_backends; empty leaves GDK's own order (or the user's GDK_BACKEND).
    std::string allowed;
    // The line the log gets once: the choice and its reason.
    std::string reason;
};

// What the session offers, as read from its environment and compositor.
struct DisplaySession {
    std::string_view gdk_backend;     // GDK_BACKEND
    std::string_view wayland_display; // WAYLAND_DISPLAY
    std::string_view x11_display;     // DISPLAY
    // The compositor's globals; empty when it could not be reached.
    std::vector<std::string> wayland_globals;
};

// A data-control protocol lets a Wayland client see every copy, focused or not; without
// one (GNOME), only X11 clients on XWayland do.
DisplayBackendChoice choose_display_backend(const DisplaySession& session);

// Reads this session and applies the choice, which it answers for the log. Call before
// GTK starts, which a GtkApplication does as it registers.
DisplayBackendChoice choose_display_backend();

// Whether keys can be grabbed for the whole desktop: keybinder grabs them only on an X11
// display, and under a Wayland session an X11 client hears them only while an X11 window
// has the focus. Call once GTK has opened its display.
bool global_shortcuts_available();

} // namespace scrivlet
