#pragma once

#include "common/result.hpp"
#include "common/rgba_image.hpp"

#include <cstdio>
#include <filesystem>

namespace scrivlet {

// Writes the pixels as an 8-bit RGBA PNG. The image must hold width × height × 4 bytes.
bool write_png(std::FILE* file, const RgbaImage& image);

// Reads any PNG file as 8-bit RGBA pixels; the message says why it could not.
Result<RgbaImage> read_png(const std::filesystem::path& path);

} // namespace scrivlet
