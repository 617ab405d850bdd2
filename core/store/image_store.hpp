#pragma once

#include "common/result.hpp"
#include "common/rgba_image.hpp"
#include "platform/paths.hpp"

#include <cstdint>
#include <string>

namespace scrivlet {

// What the clipboard monitor needs to notice that the clipboard image changed.
struct ClipboardImageInfo {
    std::string fingerprint;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// "WIDTHxHEIGHT-" and the XXH3-64 hash of every pixel byte in 16 lower-case hex digits.
// The image must have passed the size check.
std::string image_fingerprint(const RgbaImage& image);

// Both commands take the image the handle named, or null when the handle named none.
Result<ClipboardImageInfo> clipboard_image_fingerprint(const RgbaImage* image);

// Writes the image as "<id>.png" in the images folder and answers the file's path.
Result<std::string> clipboard_image_save(const platform::Paths& paths, const std::string& id,
                                         const RgbaImage* image);

} // namespace scrivlet
