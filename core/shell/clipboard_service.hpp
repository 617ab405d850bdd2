#pragma once

#include "commands/image_table.hpp"
#include "common/glib_handle.hpp"
#include "common/result.hpp"
#include "platform/clipboard_source.hpp"

#include <functional>
#include <gtk/gtk.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scrivlet {

// Shared: the same text is answered again until the clipboard's owner changes.
using SharedText = std::shared_ptr<const std::string>;

// The CLIPBOARD selection for the page. Reads are asynchronous with a deadline, so an
// owner that stops answering never holds up the main loop. Content that a password
// manager marks as secret reads as no text and no image.
//
// The page polls about once a second; a read is answered again from the last one until
// the clipboard gets a new owner, so that an idle poll neither wakes the owner nor decodes
// its image again. Reads asked for while one is in flight wait for its answer.
//
// Each new owner's application is asked of the desktop at once, while the window the copy
// was made in is still in front, and goes with the content read from that owner.
class ClipboardService {
  public:
    using TextCallback = std::function<void(Result<SharedText>)>;
    using ImageCallback = std::function<void(Result<SharedImage>)>;

    using ChangeCallback = std::function<void()>;

    // Without a `source`, where a copy came from is never known.
    explicit ClipboardService(std::unique_ptr<platform::ClipboardSource> source);
    ~ClipboardService();
    ClipboardService(const ClipboardService&) = delete;
    ClipboardService& operator=(const ClipboardService&) = delete;

    // Called each time the clipboard gets a new owner, this process included, so that a
    // copy is read at once instead of at the next poll.
    void on_change(ChangeCallback changed);
    // Whether every new owner is seen, and so announced; without that, reads are not reused.
    bool announces_changes() const { return m_owner_changes_seen; }

    // The clipboard's text, or "" when it holds none.
    void read_text(TextCallback done);
    // Fails when the clipboard holds no image.
    void read_image(ImageCallback done);
    // The application that owned the clipboard when the last read was answered; nothing when
    // unknown.
    const std::optional<std::string>& last_read_source() const { return m_last_read_source; }
    void write_text(const std::string& text);
    // Offers the text as text/plain only, so that it pastes without any formatting.
    void write_plain_text(const std::string& text);
    // The primary selection, which some terminals paste from the keyboard.
    void write_primary_text(const std::string& text);
    // Offers the text marked for other clipboard managers as a password, and clears it after
    // `clear_after_seconds` (0: never) unless the clipboard has changed since.
    void write_secret_text(const std::string& text, unsigned clear_after_seconds);
    Result<void> write_image(const RgbaImage& image);

  private:
    template <typename Value> using Callers = std::vector<std::function<void(Result<Value>)>>;
    template <typename Value> struct Reads {
        std::optional<Result<Value>> kept;
        // Callers of the read in flight for the current owner. A second transfer of a large
        // image would compete with the first, and neither might beat the deadline.
        std::shared_ptr<Callers<Value>> waiting;
    };

    static void on_owner_change(GtkClipboard*, GdkEvent*, gpointer self);
    void forget_reads();
    void forget_secret();
    void owner_changed();
    template <typename Value>
    void read(Reads<Value>& reads, std::function<void(Result<Value>)> done,
              void (*start)(GtkClipboard*, std::function<void(Result<Value>)>));

    GtkClipboard* m_clipboard;
    const std::unique_ptr<platform::ClipboardSource> m_source;
    std::optional<std::string> m_owner_application;
    std::optional<std::string> m_last_read_source;
    ChangeCallback m_changed;
    // Without owner-change notifications from the display, nothing is reused.
    bool m_owner_changes_seen;
    // Counts new owners, so that a read begun before a change is not kept after it.
    unsigned m_owner_count = 0;
    Reads<SharedText> m_text;
    Reads<SharedImage> m_image;
    // Owns the clipboard while it holds the secret last written; GTK forgets it as owner
    // once anything else is written, by any program.
    GObjectPtr<GObject> m_secret_owner;
    guint m_secret_clear = 0;
    // Declared last, so that it is disconnected before the rest goes.
    SignalConnection m_owner_change;
};

} // namespace scrivlet
