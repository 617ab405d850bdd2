#include "shell/data_control_clipboard.hpp"

#include "common/glib_handle.hpp"
#include "common/png_codec.hpp"
#include "shell/pixbuf_image.hpp"
#include "store/limits.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace scrivlet {
namespace {

using Content = platform::DataControl::Content;

constexpr unsigned read_deadline_ms = 1500;
// No copy worth keeping is larger than the largest image the store accepts.
constexpr std::size_t max_transfer_bytes = max_image_bytes;
constexpr std::size_t max_hint_bytes = 64;
constexpr const char* password_hint_type = "x-kde-passwordManagerHint";
constexpr const char* no_image = "The clipboard holds no image";

// In the order of preference; the X11 names are what X11 programs offer through XWayland.
constexpr std::string_view text_types[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                           "STRING", "TEXT"};

bool offers(const std::vector<std::string>& types, std::string_view type) {
    return std::ranges::find(types, type) != types.end();
}

std::optional<std::string> text_type(const std::vector<std::string>& types) {
    for (std::string_view type : text_types)
        if (offers(types, type))
            return std::string(type);
    return std::nullopt;
}

std::optional<std::string> image_type(const std::vector<std::string>& types) {
    if (offers(types, "image/png"))
        return "image/png";
    const auto found = std::ranges::find_if(
        types, [](std::string_view type) { return type.starts_with("image/"); });
    return found == types.end() ? std::nullopt : std::optional(*found);
}

Content as_text(const std::string& text) {
    const auto bytes = std::make_shared<const std::string>(text);
    Content content;
    for (std::string_view type : text_types)
        content.emplace_back(type, bytes);
    return content;
}

Result<std::string> png_bytes(const RgbaImage& image) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = ::open_memstream(&buffer, &size);
    if (!stream)
        return Failure{"Unable to write the image to the clipboard"};
    const bool written = write_png(stream, image);
    std::fclose(stream);
    const GCharPtr owned(buffer);
    if (!written)
        return Failure{"Unable to write the image to the clipboard"};
    return std::string(buffer, size);
}

} // namespace

DataControlClipboard::DataControlClipboard(std::unique_ptr<platform::DataControl> control)
    : m_control(std::move(control)) {
    m_control->on_selection([this] { selection_changed(); });
}

DataControlClipboard::~DataControlClipboard() {
    m_control->on_selection(nullptr);
    if (m_secret_clear != 0)
        g_source_remove(m_secret_clear);
}

void DataControlClipboard::selection_changed() {
    ++m_selection_count;
    m_text = {};
    m_image = {};
    if (m_changed)
        m_changed();
}

void DataControlClipboard::unless_secret(std::function<void()> next,
                                         std::function<void()> if_secret) {
    if (!offers(m_control->offered_types(), password_hint_type))
        return next();
    m_control->receive(password_hint_type, max_hint_bytes, read_deadline_ms,
                       [next = std::move(next), if_secret = std::move(if_secret)](auto hint) {
                           // A hint that cannot be read counts as secret.
                           if (!hint || hint.value() == "secret")
                               return if_secret();
                           next();
                       });
}

template <typename Value>
void DataControlClipboard::read(Reads<Value>& reads, Done<Value> done,
                                void (DataControlClipboard::*start)(Done<Value>)) {
    if (reads.kept)
        return done(*reads.kept);
    if (reads.waiting)
        return reads.waiting->push_back(std::move(done));
    auto waiting = std::make_shared<std::vector<Done<Value>>>();
    waiting->push_back(std::move(done));
    reads.waiting = waiting;
    const unsigned selection_count = m_selection_count;
    (this->*start)([this, &reads, selection_count, waiting](Result<Value> result) {
        if (selection_count == m_selection_count) {
            reads.waiting.reset();
            // A source too slow to answer may answer the next time.
            if (result || result.error() == no_image)
                reads.kept = result;
        }
        for (const auto& caller : std::exchange(*waiting, {}))
            caller(result);
    });
}

void DataControlClipboard::start_text_read(Done<SharedText> done) {
    auto read = [this, done] {
        const auto type = text_type(m_control->offered_types());
        if (!type)
            return done(std::make_shared<const std::string>());
        m_control->receive(*type, max_transfer_bytes, read_deadline_ms, [done](auto bytes) {
            if (!bytes)
                return done(bytes.failure());
            GCharPtr valid(g_utf8_make_valid(bytes->data(), static_cast<gssize>(bytes->size())));
            done(std::make_shared<const std::string>(valid.get()));
        });
    };
    unless_secret(read, [done] { done(std::make_shared<const std::string>()); });
}

void DataControlClipboard::start_image_read(Done<SharedImage> done) {
    auto read = [this, done] {
        const auto type = image_type(m_control->offered_types());
        if (!type)
            return done(Failure{no_image});
        m_control->receive(
            *type, max_transfer_bytes, read_deadline_ms, [done, type = *type](auto bytes) {
                if (!bytes)
                    return done(bytes.failure());
                auto image = decode_image(
                    type, {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()},
                    max_image_bytes);
                if (!image)
                    return done(image.failure());
                done(std::make_shared<const RgbaImage>(std::move(image.value())));
            });
    };
    unless_secret(read, [done] { done(Failure{no_image}); });
}

void DataControlClipboard::read_text(TextCallback done) {
    read(m_text, std::move(done), &DataControlClipboard::start_text_read);
}

void DataControlClipboard::read_image(ImageCallback done) {
    read(m_image, std::move(done), &DataControlClipboard::start_image_read);
}

void DataControlClipboard::forget_secret() {
    if (m_secret_clear != 0)
        g_source_remove(m_secret_clear);
    m_secret_clear = 0;
    m_secret_written = false;
}

Result<void> DataControlClipboard::write(Content content) {
    forget_secret();
    return m_control->offer(std::move(content));
}

Result<void> DataControlClipboard::write_text(const std::string& text) {
    return write(as_text(text));
}

Result<void> DataControlClipboard::write_plain_text(const std::string& text) {
    const auto bytes = std::make_shared<const std::string>(text);
    return write({{"text/plain;charset=utf-8", bytes}, {"text/plain", bytes}});
}

Result<void> DataControlClipboard::write_primary_text(const std::string&) {
    return Failure{"The primary selection is not written through data-control"};
}

Result<void> DataControlClipboard::write_secret_text(const std::string& text,
                                                     unsigned clear_after_seconds) {
    auto content = as_text(text);
    content.emplace_back(password_hint_type, std::make_shared<const std::string>("secret"));
    if (auto written = write(std::move(content)); !written)
        return written;
    m_secret_written = true;
    if (clear_after_seconds == 0)
        return {};
    m_secret_clear = g_timeout_add_seconds(
        clear_after_seconds,
        [](gpointer self) -> gboolean {
            auto& clipboard = *static_cast<DataControlClipboard*>(self);
            clipboard.m_secret_clear = 0;
            // Whatever was copied since, here or in another program, stays.
            if (clipboard.m_secret_written && clipboard.m_control->holds_selection())
                clipboard.m_control->clear();
            clipboard.m_secret_written = false;
            return G_SOURCE_REMOVE;
        },
        this);
    return {};
}

Result<void> DataControlClipboard::write_image(const RgbaImage& image) {
    auto png = png_bytes(image);
    if (!png)
        return png.failure();
    return write({{"image/png", std::make_shared<const std::string>(std::move(png.value()))}});
}

} // namespace scrivlet
