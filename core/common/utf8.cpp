#include "common/utf8.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace scrivlet {
namespace {

struct Decoded {
    char32_t code_point;
    std::size_t length;
};

// Decodes one well-formed UTF-8 sequence at the front of `text`; nullopt when malformed
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<Decoded> decode(std::string_view text) {
    // byte(0) is read unchecked, so `text` must not be empty; every caller passes a non-empty
    // view.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return Decoded{lead, 1};
    std::size_t length = 0;
    char32_t code_point = 0;
    char32_t minimum = 0;
    // The lead byte gives the length and its payload bits: for "é", C3 A9, the lead gives 0x03,
    // and the continuation gives (0x03 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code_point = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code_point = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code_point = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        code_point = (code_point << 6) | (byte(i) & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (code_point < minimum || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF))
        return std::nullopt;
    return Decoded{code_point, length};
}

constexpr std::array<char, 16> hex_digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

void append_unicode_escape(std::string& out, char32_t unit) {
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(hex_digits[(unit >> shift) & 0xF]);
}

// These are the code points with Unicode's White_Space property.
bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

} // namespace

void append_json_string(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t plain_start = 0;
    std::size_t i = 0;
    // Plain bytes are only stepped over, then copied in one append per run when an escape or the
    // end comes.
    const auto flush = [&] { out.append(text, plain_start, i - plain_start); };
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // 0x7F passes through raw, since JSON requires escapes only below 0x20.
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const auto decoded = decode(text.substr(i))) {
                i += decoded->length;
                continue;
            }
            // Each malformed byte becomes one U+FFFD, and scanning resumes at the next byte.
            flush();
            out.append("\xEF\xBF\xBD");
            plain_start = ++i;
            continue;
        }
        flush();
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        default:
            append_unicode_escape(out, c);
        }
        plain_start = ++i;
    }
    flush();
    out.push_back('"');
}

std::string ascii_json(std::string json) {
    const auto beyond_ascii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    // All-ASCII input comes back as it is.
    if (std::none_of(json.begin(), json.end(), beyond_ascii))
        return json;
    std::string out;
    out.reserve(json.size() + json.size() / 4);
    std::string_view rest(json);
    while (!rest.empty()) {
        const auto plain = std::find_if(rest.begin(), rest.end(), beyond_ascii) - rest.begin();
        out.append(rest.substr(0, plain));
        rest.remove_prefix(plain);
        if (rest.empty())
            break;
        const auto decoded = decode(rest);
        const char32_t code_point = decoded ? decoded->code_point : U'\uFFFD';
        if (code_point < 0x10000) {
            append_unicode_escape(out, code_point);
        } else {
            // Beyond U+FFFF a surrogate pair is written: U+1F600 minus 0x10000 is 0xF600, giving
            // 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00.
            append_unicode_escape(out, 0xD800 + ((code_point - 0x10000) >> 10));
            append_unicode_escape(out, 0xDC00 + ((code_point - 0x10000) & 0x3FF));
        }
        rest.remove_prefix(decoded ? decoded->length : 1);
    }
    return out;
}

bool has_non_space(std::string_view text) {
    while (!text.empty()) {
        const auto decoded = decode(text);
        // A malformed sequence counts as non-space; empty text gives false.
        if (!decoded || !is_white_space(decoded->code_point))
            return true;
        text.remove_prefix(decoded->length);
    }
    return false;
}

std::string_view trim_white_space(std::string_view text) {
    std::size_t start = text.size();
    std::size_t end = 0;
    // One pass records where the first non-space sequence starts and where the last one ends;
    // all-space or empty text gives an empty view, and any other result is a view into `text`.
    for (std::size_t i = 0; i < text.size();) {
        const auto decoded = decode(text.substr(i));
        const std::size_t length = decoded ? decoded->length : 1;
        if (!decoded || !is_white_space(decoded->code_point)) {
            start = std::min(start, i);
            end = i + length;
        }
        i += length;
    }
    return start < end ? text.substr(start, end - start) : std::string_view();
}

} // namespace scrivlet
