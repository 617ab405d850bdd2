#include "shell/open_clipboard.hpp"

#include "platform/linux/data_control.hpp"
#include "platform/linux/x11_clipboard_source.hpp"
#include "shell/clipboard_service.hpp"
#include "shell/data_control_clipboard.hpp"

#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <iostream>

namespace scrivlet {
namespace {

// An X display tells which application owns the clipboard; other displays do not.
std::unique_ptr<platform::ClipboardSource> open_clipboard_source() {
    GdkDisplay* display = gdk_display_get_default();
    if (!GDK_IS_X11_DISPLAY(display))
        return nullptr;
    return platform::X11ClipboardSource::open(gdk_display_get_name(display));
}

} // namespace

std::unique_ptr<Clipboard> open_clipboard() {
    // Data-control works beside either GDK backend: on XWayland, wlroots compositors show
    // X11 programs copies only while one of them is focused.
    if (!g_getenv("WAYLAND_DISPLAY"))
        return std::make_unique<ClipboardService>(open_clipboard_source());
    auto control = platform::DataControl::connect();
    if (control) {
        std::cerr << "Scrivlet reads and writes the clipboard through "
                  << control.value()->protocol() << std::endl;
        return std::make_unique<DataControlClipboard>(std::move(control.value()));
    }
    if (GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()))
        std::cerr << "Scrivlet sees copies only while its window is focused: " << control.error()
                  << std::endl;
    return std::make_unique<ClipboardService>(open_clipboard_source());
}

} // namespace scrivlet
