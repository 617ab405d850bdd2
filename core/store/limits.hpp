#pragma once

#include <cstddef>
#include <cstdint>

namespace scrivlet {

// Sizes the stored records share, in bytes of UTF-8.

// The id of a clip, a clipboard image or a credential.
inline constexpr std::size_t max_id_bytes = 128;
// A clip's raw or normalised text, and a text file exported from the page.
inline constexpr std::size_t max_content_bytes = 5'000'000;
// A clipboard image's pixels, decoded as 8-bit RGBA.
inline constexpr std::uint64_t max_image_bytes = 100'000'000;

} // namespace scrivlet
