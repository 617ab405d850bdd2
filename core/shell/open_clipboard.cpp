#include "shell/open_clipboard.hpp"

#include "platform/linux/data_control.hpp"
#include "shell/clipboard_service.hpp"
#include "shell/data_control_clipboard.hpp"

#include <gdk/gdkwayland.h>
#include <iostream>

namespace scrivlet {

std::unique_ptr<Clipboard> open_clipboard() {
    // Data-control works beside either GDK backend: on XWayland, wlroots compositors show
    // X11 programs copies only while one of them is focused.
    if (!g_getenv("WAYLAND_DISPLAY"))
        return std::make_unique<ClipboardService>();
    auto control = platform::DataControl::connect();
    if (control) {
        std::cerr << "Scrivlet reads and writes the clipboard through "
                  << control.value()->protocol() << std::endl;
        return std::make_unique<DataControlClipboard>(std::move(control.value()));
    }
    if (GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()))
        std::cerr << "Scrivlet sees copies only while its window is focused: " << control.error()
                  << std::endl;
    return std::make_unique<ClipboardService>();
}

} // namespace scrivlet
