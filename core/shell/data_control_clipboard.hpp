#pragma once

#include "platform/linux/data_control.hpp"
#include "shell/clipboard.hpp"

#include <glib.h>
#include <memory>
#include <optional>
#include <vector>

namespace scrivlet {

// The clipboard through a Wayland data-control client: every new selection is announced
// and readable whichever window has the focus, and writes need no input serial.
//
// A read is answered again from the last one until the selection changes; reads asked for
// while one is in flight wait for its answer.
class DataControlClipboard final : public Clipboard {
  public:
    explicit DataControlClipboard(std::unique_ptr<platform::DataControl> control);
    ~DataControlClipboard() override;
    DataControlClipboard(const DataControlClipboard&) = delete;
    DataControlClipboard& operator=(const DataControlClipboard&) = delete;

    void on_change(ChangeCallback changed) override { m_changed = std::move(changed); }
    bool announces_changes() const override { return true; }
    bool captures_unfocused() const override { return true; }

    void read_text(TextCallback done) override;
    void read_image(ImageCallback done) override;
    Result<void> write_text(const std::string& text) override;
    Result<void> write_plain_text(const std::string& text) override;
    Result<void> write_primary_text(const std::string& text) override;
    Result<void> write_secret_text(const std::string& text, unsigned clear_after_seconds) override;
    Result<void> write_image(const RgbaImage& image) override;

  private:
    template <typename Value> using Done = std::function<void(Result<Value>)>;
    template <typename Value> struct Reads {
        std::optional<Result<Value>> kept;
        std::shared_ptr<std::vector<Done<Value>>> waiting;
    };

    void selection_changed();
    void forget_secret();
    // Calls `next` unless a password manager's hint marks the selection as secret.
    void unless_secret(std::function<void()> next, std::function<void()> if_secret);
    template <typename Value>
    void read(Reads<Value>& reads, Done<Value> done,
              void (DataControlClipboard::*start)(Done<Value>));
    void start_text_read(Done<SharedText> done);
    void start_image_read(Done<SharedImage> done);
    Result<void> write(platform::DataControl::Content content);

    std::unique_ptr<platform::DataControl> m_control;
    ChangeCallback m_changed;
    // Counts selections, so that a read begun before a change is not kept after it.
    unsigned m_selection_count = 0;
    Reads<SharedText> m_text;
    Reads<SharedImage> m_image;
    // Whether the last write was a secret, which its timer may clear.
    bool m_secret_written = false;
    guint m_secret_clear = 0;
};

} // namespace scrivlet
