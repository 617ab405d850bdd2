#include "shell/shell_services.hpp"

#include "commands/arguments.hpp"
#include "shell/pixbuf_image.hpp"

#include <algorithm>
#include <array>

namespace scrivlet {
namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 8> service_names{
    "clipboard.readText",         "clipboard.writeText", "clipboard.readImage",
    "clipboard.writeImage",       "image.fromFile",      "image.release",
    "clipboard.announcesChanges", "window.isVisible",
};

std::string json_text(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads one argument with the commands' "invalid args" rules.
template <typename T>
bool argument(std::string_view name, std::string_view key, const Json& args, T& out,
              const BridgeReply& reply) {
    auto failure = read_named_argument(name, key, args, out);
    if (failure)
        reply(*failure);
    return !failure;
}

} // namespace

bool ShellServices::offers(std::string_view name) {
    return std::ranges::find(service_names, name) != service_names.end();
}

const std::string& ShellServices::encoded(const SharedText& text) {
    // Compared by owner: a text gone since cannot be mistaken for a new one at its address.
    if (m_encoded_text.owner_before(text) || text.owner_before(m_encoded_text)) {
        m_encoded = json_text(*text);
        m_encoded_text = text;
    }
    return m_encoded;
}

void ShellServices::call(std::string_view name, const Json& args, const BridgeReply& reply) {
    const std::string null = "null";
    if (name == "clipboard.readText") {
        m_clipboard.read_text([this, reply](Result<SharedText> text) {
            reply(text ? Result<std::string>(encoded(text.value())) : text.failure());
        });
    } else if (name == "clipboard.writeText") {
        std::string text;
        if (argument(name, "text", args, text, reply)) {
            m_clipboard.write_text(text);
            reply(null);
        }
    } else if (name == "clipboard.readImage") {
        m_clipboard.read_image([reply, &images = m_images](Result<SharedImage> image) {
            if (!image)
                return reply(image.failure());
            reply(std::to_string(images.add(std::move(image.value()))));
        });
    } else if (name == "clipboard.writeImage") {
        ImageHandle handle;
        if (!argument(name, "image", args, handle, reply))
            return;
        const RgbaImage* image = m_images.find(handle.id);
        if (!image)
            return reply(Failure{"Invalid image handle"});
        const auto written = m_clipboard.write_image(*image);
        reply(written ? Result<std::string>(null) : written.failure());
    } else if (name == "image.fromFile") {
        std::string path;
        if (!argument(name, "path", args, path, reply))
            return;
        auto image = read_png_file(path.c_str());
        reply(image ? Result<std::string>(std::to_string(m_images.add(std::move(image.value()))))
                    : image.failure());
    } else if (name == "image.release") {
        ImageHandle handle;
        if (argument(name, "image", args, handle, reply))
            reply(m_images.release(handle.id) ? Result<std::string>(null)
                                              : Failure{"Invalid image handle"});
    } else if (name == "clipboard.announcesChanges") {
        reply(std::string(m_clipboard.announces_changes() ? "true" : "false"));
    } else if (name == "window.isVisible") {
        reply(std::string(m_window.is_visible() ? "true" : "false"));
    }
}

} // namespace scrivlet
