#pragma once

#include <optional>
#include <string>

namespace scrivlet::platform {

// Names the application a copy came from, as the desktop tells it. A desktop that does not
// tell (Wayland, say) has no source: each copy's application is then unknown.
class ClipboardSource {
  public:
    virtual ~ClipboardSource() = default;

    // The application that owns the clipboard, else the one in front; nothing when unknown.
    // Asked at each change of owner, before the new content is read.
    virtual std::optional<std::string> owner_application() const = 0;
};

} // namespace scrivlet::platform
