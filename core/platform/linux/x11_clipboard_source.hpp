#pragma once

#include "platform/clipboard_source.hpp"

#include <memory>

struct _XDisplay;

namespace scrivlet::platform {

// The CLIPBOARD selection owner's application on an X display, else the active window's.
// It talks to the display over a connection of its own, apart from the toolkit's.
class X11ClipboardSource final : public ClipboardSource {
  public:
    // Nothing when the display cannot be reached.
    static std::unique_ptr<X11ClipboardSource> open(const char* display_name);
    ~X11ClipboardSource() override;
    X11ClipboardSource(const X11ClipboardSource&) = delete;
    X11ClipboardSource& operator=(const X11ClipboardSource&) = delete;

    std::optional<std::string> owner_application() const override;

  private:
    explicit X11ClipboardSource(_XDisplay* display);

    _XDisplay* m_display;
    unsigned long m_clipboard;
};

} // namespace scrivlet::platform
