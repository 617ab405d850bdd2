#pragma once

#include <cstdint>
#include <vector>

namespace scrivlet {

// Pixels as the clipboard gives them: rows top to bottom, four bytes (R, G, B, A) a pixel.
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace scrivlet
