/*
 * Maps an asset URL path to a PNG file inside the images folder. percent_decode turns the URL text
 * into an absolute path, and resolve_asset_path then checks it by its components and again after
 * canonical resolution of links.
 */
#include "common/asset_path.hpp"

#include <string>

namespace scrivlet {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-decoding that refuses truncated escapes and NUL bytes.
std::optional<std::string> percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape needs two more characters, so a trailing "%4" is refused, while "%2F" decodes
        // to 2×16+15 = 47, a '/'; "%00" is refused, so no NUL reaches the path.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hex_value(text[i + 1]);
        const int low = hex_value(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

} // namespace

std::optional<std::filesystem::path> resolve_asset_path(std::string_view url_path,
                                                        const std::filesystem::path& images_dir) {
    namespace fs = std::filesystem;
    // Only one leading '/' is dropped; the decoded rest must itself start with '/', as "%2Fhome…"
    // does.
    if (url_path.starts_with('/'))
        url_path.remove_prefix(1);
    const auto decoded = percent_decode(url_path);
    if (!decoded || !decoded->starts_with('/') || !decoded->ends_with(".png"))
        return std::nullopt;
    const fs::path requested(*decoded);
    for (const auto& part : requested)
        if (part == "..")
            return std::nullopt;

    std::error_code error;
    // canonical follows symbolic links, so the checks below apply to the real target: a link named
    // x.png that points at a text file fails.
    const fs::path real = fs::canonical(requested, error);
    if (error || !fs::is_regular_file(real, error) || real.extension() != ".png")
        return std::nullopt;
    const fs::path folder = fs::canonical(images_dir, error);
    if (error)
        return std::nullopt;
    // The trailing '/' keeps a sibling such as "images2" from passing as inside "images".
    const std::string prefix = folder.string() + "/";
    if (!real.string().starts_with(prefix))
        return std::nullopt;
    return real;
}

} // namespace scrivlet
