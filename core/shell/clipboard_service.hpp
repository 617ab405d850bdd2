#pragma once

#include "common/glib_handle.hpp"
#include "platform/clipboard_source.hpp"
#include "shell/clipboard.hpp"

#include <functional>
#include <gtk/gtk.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scrivlet {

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
class ClipboardService final : public Clipboard {
  public:
    // Without a `source`, where a copy came from is never known.
    explicit ClipboardService(std::unique_ptr<platform::ClipboardSource> source);
    ~ClipboardService() override;
    ClipboardService(const ClipboardService&) = delete;
    ClipboardService& operator=(const ClipboardService&) = delete;

    void on_change(ChangeCallback changed) override;
    bool announces_changes() const override { return m_owner_changes_seen; }
    // GTK on a Wayland display sees the clipboard only while Scrivlet is focused.
    bool captures_unfocused() const override { return !m_wayland; }

    void read_text(TextCallback done) override;
    void read_image(ImageCallback done) override;
    std::optional<std::string> last_read_source() const override { return m_last_read_source; }
    Result<void> write_text(const std::string& text) override;
    Result<void> write_plain_text(const std::string& text) override;
    Result<void> write_primary_text(const std::string& text) override;
    Result<void> write_secret_text(const std::string& text, unsigned clear_after_seconds) override;
    Result<void> write_image(const RgbaImage& image) override;

  private:
    // Fails with the reason when the compositor would refuse a write now.
    Result<void> check_writable() const;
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
    bool m_wayland;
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
