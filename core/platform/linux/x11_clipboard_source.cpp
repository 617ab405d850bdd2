#include "platform/linux/x11_clipboard_source.hpp"

#include "platform/linux/x11_windows.hpp"

#include <X11/Xlib.h>

namespace scrivlet::platform {

std::unique_ptr<X11ClipboardSource> X11ClipboardSource::open(const char* display_name) {
    Display* display = XOpenDisplay(display_name);
    if (!display)
        return nullptr;
    return std::unique_ptr<X11ClipboardSource>(new X11ClipboardSource(display));
}

X11ClipboardSource::X11ClipboardSource(Display* display)
    : m_display(display), m_clipboard(XInternAtom(display, "CLIPBOARD", False)) {}

X11ClipboardSource::~X11ClipboardSource() {
    XCloseDisplay(m_display);
}

std::optional<std::string> X11ClipboardSource::owner_application() const {
    const Window owner = XGetSelectionOwner(m_display, m_clipboard);
    // No owner, no content: nothing was copied.
    if (owner == None)
        return std::nullopt;
    if (auto name = x11::client_application(m_display, owner))
        return name;
    // Some toolkits own the clipboard through a bare window that names no one; the copy was
    // made in the window the user works in. Scrivlet's own writes are not read as copies, so
    // a copy made while its window is in front came from a program with no window at all.
    const x11::WindowId active = x11::active_window(m_display);
    if (active == 0 || x11::is_own_window(m_display, active))
        return std::nullopt;
    return x11::client_application(m_display, active);
}

} // namespace scrivlet::platform
