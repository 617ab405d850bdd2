/*
 * Answers the page's calls to shell services by name: `find` looks the name up in a fixed table of
 * member-function handlers, and `call` runs the handler on a `Call` that bundles the name, the
 * arguments and the reply. Every handler answers with JSON text, either at once or from a
 * clipboard or paste callback. Those callbacks copy the reply and capture `this` or the image
 * table, so the services must outlive any pending read or paste. Text read from the clipboard is
 * encoded once and cached in `m_encoded` for as long as the same shared text comes back.
 */
#include "shell/shell_services.hpp"

#include "commands/arguments.hpp"
#include "commands/shortcut_control.hpp"
#include "shell/pixbuf_image.hpp"
#include "store/limits.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace scrivlet {
namespace {

using Json = nlohmann::json;

std::string json_text(const Json& value) {
    // Compact output with no indentation. Invalid UTF-8 in a string is replaced with the
    // replacement character instead of throwing, so a clipboard holding broken text still produces
    // an answer.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const std::string null_text = "null";

std::string bool_text(bool value) {
    return value ? "true" : "false";
}

} // namespace

struct ShellServices::Call {
    std::string_view name;
    const Json& args;
    const BridgeReply& reply;

    // Reads one argument with the commands' "invalid args" rules; a bad one answers the call.
    template <typename T> bool argument(std::string_view key, T& out) const {
        // An empty result means the value was read into `out`. Otherwise the failure becomes the
        // call's answer, and the handler must return without replying again.
        auto failure = read_named_argument(name, key, args, out);
        if (failure)
            reply(*failure);
        return !failure;
    }
};

struct ShellServices::Service {
    std::string_view name;
    void (ShellServices::*handle)(const Call&);
};

const ShellServices::Service* ShellServices::find(std::string_view name) {
    static constexpr Service services[] = {
        {"clipboard.readText", &ShellServices::read_text},
        {"clipboard.writeText", &ShellServices::write_text},
        {"clipboard.readImage", &ShellServices::read_image},
        {"clipboard.lastReadSource", &ShellServices::last_read_source},
        {"clipboard.writeImage", &ShellServices::write_image},
        {"image.fromFile", &ShellServices::image_from_file},
        {"image.release", &ShellServices::release_image},
        {"clipboard.announcesChanges", &ShellServices::announces_changes},
        {"shell.capabilities", &ShellServices::capabilities},
        {"window.isVisible", &ShellServices::window_is_visible},
        {"window.pasteIntoPrevious", &ShellServices::paste_into_previous},
    };
    // A linear search that compares each entry's `name` through the projection; there are only a
    // few entries.
    const auto found = std::ranges::find(services, name, &Service::name);
    return found == std::end(services) ? nullptr : found;
}

bool ShellServices::offers(std::string_view name) {
    return find(name) != nullptr;
}

void ShellServices::call(std::string_view name, const Json& args, const BridgeReply& reply) {
    if (const Service* service = find(name))
        (this->*service->handle)(Call{name, args, reply});
}

const std::string& ShellServices::encoded(const SharedText& text) {
    // Compared by owner: a text gone since cannot be mistaken for a new one at its address.
    if (m_encoded_text.owner_before(text) || text.owner_before(m_encoded_text)) {
        m_encoded = json_text(*text);
        m_encoded_text = text;
    }
    return m_encoded;
}

void ShellServices::read_text(const Call& call) {
    // The reply is copied because the `Call` holding it is gone by the time the clipboard answers.
    m_clipboard.read_text([this, reply = call.reply](Result<SharedText> text) {
        reply(text ? Result<std::string>(encoded(text.value())) : text.failure());
    });
}

void ShellServices::write_text(const Call& call) {
    std::string text;
    std::optional<bool> secret;
    std::optional<std::uint32_t> clear_after_seconds;
    std::optional<bool> plain;
    if (!call.argument("text", text) || !call.argument("secret", secret) ||
        !call.argument("clearAfterSeconds", clear_after_seconds) ||
        !call.argument("plainText", plain))
        return;
    // A secret write takes precedence over a plain one: {secret: true, plainText: true} calls
    // `write_secret_text`, and `plainText` is ignored. A secret with no `clearAfterSeconds` passes
    // 0.
    const auto written = secret.value_or(false)
                             ? m_clipboard.write_secret_text(text, clear_after_seconds.value_or(0))
                         : plain.value_or(false) ? m_clipboard.write_plain_text(text)
                                                 : m_clipboard.write_text(text);
    // Success answers the JSON literal null.
    call.reply(written ? Result<std::string>(null_text) : written.failure());
}

void ShellServices::read_image(const Call& call) {
    m_clipboard.read_image([reply = call.reply, &images = m_images](Result<SharedImage> image) {
        if (!image)
            return reply(image.failure());
        // The page gets the new table id as a bare JSON number, which it passes back later as
        // `image` to write or release the image.
        reply(std::to_string(images.add(std::move(image.value()))));
    });
}

void ShellServices::last_read_source(const Call& call) {
    const auto& source = m_clipboard.last_read_source();
    call.reply(source ? json_text(*source) : null_text);
}

void ShellServices::write_image(const Call& call) {
    ImageHandle handle;
    if (!call.argument("image", handle))
        return;
    // A handle whose id is unknown or already released is answered with the same failure as a bad
    // one.
    const RgbaImage* image = m_images.find(handle.id);
    if (!image)
        return call.reply(Failure{"Invalid image handle"});
    const auto written = m_clipboard.write_image(*image);
    call.reply(written ? Result<std::string>(null_text) : written.failure());
}

void ShellServices::image_from_file(const Call& call) {
    std::string path;
    if (!call.argument("path", path))
        return;
    // Reading stops at the store's image size limit, and the image is added to the table only when
    // the read succeeds.
    auto image = read_png_file(path.c_str(), max_image_bytes);
    call.reply(image ? Result<std::string>(std::to_string(m_images.add(std::move(image.value()))))
                     : image.failure());
}

void ShellServices::release_image(const Call& call) {
    ImageHandle handle;
    // A handle that fails to parse is already answered by `argument`. A parsed id that is not in
    // the table answers "Invalid image handle".
    if (call.argument("image", handle))
        call.reply(m_images.release(handle.id) ? Result<std::string>(null_text)
                                               : Failure{"Invalid image handle"});
}

void ShellServices::announces_changes(const Call& call) {
    call.reply(bool_text(m_clipboard.announces_changes()));
}

// What this session lets the shell do, so that the page promises no more.
void ShellServices::capabilities(const Call& call) {
    // `globalShortcuts` is false both when the context holds no shortcut control and when that
    // control reports it is unavailable.
    call.reply(
        json_text({{"announcesChanges", m_clipboard.announces_changes()},
                   {"capturesUnfocused", m_clipboard.captures_unfocused()},
                   {"globalShortcuts", m_context.shortcuts && m_context.shortcuts->available()}}));
}

void ShellServices::window_is_visible(const Call& call) {
    call.reply(bool_text(m_window.is_visible()));
}

void ShellServices::paste_into_previous(const Call& call) {
    // Answers true or false once the paste into the previously active window has been tried.
    m_paste.paste_into(m_window.previous_active_window(),
                       [reply = call.reply](bool pasted) { reply(bool_text(pasted)); });
}

} // namespace scrivlet
