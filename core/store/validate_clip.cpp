/*
 * Checks a clip before it is stored: its sizes, its content type against the content_types list,
 * then its tags, answering the message of the first check that fails.
 */
#include "common/utf8.hpp"
#include "store/clip.hpp"
#include "store/limits.hpp"

#include <algorithm>

namespace scrivlet {
namespace {

constexpr std::size_t max_title_bytes = 512;
constexpr std::size_t max_tags = 50;
constexpr std::size_t max_tag_bytes = 100;
// Room for any CSS colour a backup may carry; the swatches are "#rrggbb".
constexpr std::size_t max_color_bytes = 64;

bool sizes_fit(const Clip& clip) {
    // The id must not be empty, and an absent colour counts as zero bytes.
    return !clip.id.empty() && clip.id.size() <= max_id_bytes &&
           clip.title.size() <= max_title_bytes && clip.raw_content.size() <= max_content_bytes &&
           clip.normalized_content.size() <= max_content_bytes &&
           clip.color.value_or("").size() <= max_color_bytes;
}

bool tags_fit(const std::vector<std::string>& tags) {
    return tags.size() <= max_tags && std::ranges::all_of(tags, [](const std::string& tag) {
               // The tag limit counts tags, not their total bytes; each tag must have a non-space
               // character, so a tag of only spaces is refused.
               return tag.size() <= max_tag_bytes && has_non_space(tag);
           });
}

} // namespace

Result<void> validate_clip(const Clip& clip) {
    if (!sizes_fit(clip))
        return Failure{"Clipboard entry is too large or invalid"};
    // Any content type not in content_types is refused, whatever its size.
    if (std::ranges::find(content_types, clip.content_type) == content_types.end())
        return Failure{"Clipboard entry has an unsupported content type"};
    if (!tags_fit(clip.tags))
        return Failure{"Clipboard entry has invalid tags"};
    return {};
}

} // namespace scrivlet
