#include "common/png_codec.hpp"

#include <cstdint>
#include <png.h>

namespace scrivlet {
namespace {

// A decoded image this large is beyond anything a command accepts; refusing it keeps a
// hostile file from asking for gigabytes.
constexpr std::uint64_t max_decoded_bytes = 1'000'000'000;

// png_image owns libpng's state until it is freed, on every path.
struct PngImage {
    png_image image{};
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
    return png_image_write_to_stdio(&png.image, file, 0, image.pixels.data(), 0, nullptr) != 0;
}

Result<RgbaImage> read_png(const std::filesystem::path& path) {
    PngImage png;
    if (!png_image_begin_read_from_file(&png.image, path.c_str()))
        return Failure{std::string("not a readable PNG file: ") + png.image.message};
    png.image.format = PNG_FORMAT_RGBA;
    const std::uint64_t bytes = std::uint64_t(png.image.width) * png.image.height * 4;
    if (bytes > max_decoded_bytes)
        return Failure{"the PNG image is too large to load"};
    RgbaImage image{png.image.width, png.image.height, std::vector<std::uint8_t>(bytes)};
    if (!png_image_finish_read(&png.image, nullptr, image.pixels.data(), 0, nullptr))
        return Failure{std::string("not a readable PNG file: ") + png.image.message};
    return image;
}

} // namespace scrivlet
