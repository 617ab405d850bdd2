#pragma once

#include "common/result.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivlet {

// One history entry, note or image entry. Field order is the order of the JSON keys
// and of the table columns.
struct Clip {
    std::string id;
    std::string title;
    std::string raw_content;
    std::string normalized_content;
    std::string content_type;
    std::optional<std::string> source_application;
    std::string created_at;
    std::string updated_at;
    std::string last_copied_at;
    std::int64_t copy_count = 1;
    bool is_favorite = false;
    bool is_sensitive = false;
    std::optional<std::string> expires_at;
    std::vector<std::string> tags;
    std::optional<std::string> detected_language;
    std::optional<std::string> image_path;
    std::optional<std::string> ocr_text;
    std::optional<std::string> deleted_at;
    // Absent when a record came in without it; read back from the table it is always set.
    std::optional<bool> is_snippet;
    // A note's background colour. It is kept in a table of its own, so that the columns of
    // `clips` stay those that other programs read and write by position.
    std::optional<std::string> color;

    bool operator==(const Clip&) const = default;
};

inline constexpr std::array<std::string_view, 12> content_types = {
    "text",    "link", "email", "phone",    "file",  "json",
    "command", "code", "otp",   "password", "image", "other"};

// The limits every stored record must keep; the message says which rule broke.
Result<void> validate_clip(const Clip& clip);

} // namespace scrivlet
