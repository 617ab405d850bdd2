#pragma once

#include "commands/image_table.hpp"
#include "common/result.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace scrivlet {

// Shared: the same text is answered again until the clipboard's owner changes.
using SharedText = std::shared_ptr<const std::string>;

// The clipboard for the page: GTK's on X11, a data-control client on Wayland compositors
// that offer one. Content that a password manager marks as secret reads as no text and no
// image.
class Clipboard {
  public:
    using TextCallback = std::function<void(Result<SharedText>)>;
    using ImageCallback = std::function<void(Result<SharedImage>)>;
    using ChangeCallback = std::function<void()>;

    virtual ~Clipboard() = default;

    // Called each time the clipboard gets a new owner, this process included, so that a
    // copy is read at once instead of at the next poll.
    virtual void on_change(ChangeCallback changed) = 0;
    // Whether every new owner is seen, and so announced; without that, reads are not reused.
    virtual bool announces_changes() const = 0;
    // Whether copies made in other programs can be read while Scrivlet is not focused.
    virtual bool captures_unfocused() const = 0;

    // The clipboard's text, or "" when it holds none.
    virtual void read_text(TextCallback done) = 0;
    // Fails when the clipboard holds no image.
    virtual void read_image(ImageCallback done) = 0;
    // The application that owned the clipboard when the last read was answered; nothing when
    // the desktop does not tell.
    virtual std::optional<std::string> last_read_source() const { return std::nullopt; }

    // The writes fail when the display refuses them.
    virtual Result<void> write_text(const std::string& text) = 0;
    // Offers the text as plain text only, so that it pastes without any formatting.
    virtual Result<void> write_plain_text(const std::string& text) = 0;
    // The primary selection, which some terminals paste from the keyboard.
    virtual Result<void> write_primary_text(const std::string& text) = 0;
    // Offers the text marked for other clipboard managers as a password, and clears it after
    // `clear_after_seconds` (0: never) unless the clipboard has changed since.
    virtual Result<void> write_secret_text(const std::string& text,
                                           unsigned clear_after_seconds) = 0;
    virtual Result<void> write_image(const RgbaImage& image) = 0;
};

} // namespace scrivlet
