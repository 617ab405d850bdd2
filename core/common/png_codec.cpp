/*
 * Reads and writes PNG images through libpng's simplified png_image API, always as 8-bit RGBA.
 * Both read_png overloads begin a read from their source and then share finish_read, which checks
 * the size limit before any pixel memory is allocated.
 */
#include "common/png_codec.hpp"

#include <cstdint>
#include <png.h>

namespace scrivlet {
namespace {

// png_image owns libpng's state until it is freed, on every path.
struct PngImage {
    png_image image{};
    // libpng needs version set before any begin_read or write call on the struct.
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

} // namespace

bool write_png(std::FILE* file, const RgbaImage& image) {
    PngImage png;
    png.image.width = image.width;
    png.image.height = image.height;
    png.image.format = PNG_FORMAT_RGBA;
    // A zero row stride lets libpng derive rows from the width and format, so the pixels must be
    // tightly packed.
    return png_image_write_to_stdio(&png.image, file, 0, image.pixels.data(), 0, nullptr) != 0;
}

namespace {

// Decodes what png_image_begin_read_* has found the header of.
Result<RgbaImage> finish_read(PngImage& png, std::uint64_t max_bytes) {
    // Setting the format before finishing makes libpng convert whatever the file holds into RGBA.
    png.image.format = PNG_FORMAT_RGBA;
    // Widened to 64 bits before multiplying; a 1000×1000 image needs 4,000,000 bytes.
    const std::uint64_t bytes = std::uint64_t(png.image.width) * png.image.height * 4;
    if (bytes > max_bytes)
        return Failure{png_too_large};
    RgbaImage image{png.image.width, png.image.height, std::vector<std::uint8_t>(bytes)};
    if (!png_image_finish_read(&png.image, nullptr, image.pixels.data(), 0, nullptr))
        return Failure{std::string("not a readable PNG file: ") + png.image.message};
    return image;
}

} // namespace

Result<RgbaImage> read_png(const std::filesystem::path& path, std::uint64_t max_bytes) {
    PngImage png;
    if (!png_image_begin_read_from_file(&png.image, path.c_str()))
        return Failure{std::string("not a readable PNG file: ") + png.image.message};
    return finish_read(png, max_bytes);
}

Result<RgbaImage> read_png(std::span<const std::uint8_t> bytes, std::uint64_t max_bytes) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
        return Failure{std::string("not a readable PNG image: ") + png.image.message};
    return finish_read(png, max_bytes);
}

} // namespace scrivlet
