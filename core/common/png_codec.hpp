#pragma once

#include "common/result.hpp"
#include "common/rgba_image.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace scrivlet {

// Writes the pixels as an 8-bit RGBA PNG. The image must hold width × height × 4 bytes.
bool write_png(std::FILE* file, const RgbaImage& image);

// Reads any PNG file, or PNG bytes, as 8-bit RGBA pixels; the message says why it could
// not. An image whose header declares more than `max_bytes` of such pixels is refused
// before anything is decoded, so that a few hostile bytes cannot ask for gigabytes.
inline constexpr const char* png_too_large = "the PNG image is too large to load";
Result<RgbaImage> read_png(const std::filesystem::path& path,
                           std::uint64_t max_bytes = 1'000'000'000);
Result<RgbaImage> read_png(std::span<const std::uint8_t> bytes, std::uint64_t max_bytes);

} // namespace scrivlet
