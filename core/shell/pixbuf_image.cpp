/*
 * Converts clipboard image bytes to tight RGBA and back. PNG goes to read_png with the byte bound.
 * Any other MIME type goes through a GdkPixbufLoader, whose size-prepared signal lets check_size
 * stop an oversized picture before its pixels are allocated. Both paths report failures with the
 * same two messages. rgba_from_pixbuf then flattens the resulting pixbuf, giving three-channel
 * pixels an opaque alpha.
 */
#include "shell/pixbuf_image.hpp"

#include "common/png_codec.hpp"

#include <cstring>
#include <string>

namespace scrivlet {
namespace {

constexpr const char* too_large = "Clipboard image is empty or too large";

bool fits(std::int64_t width, std::int64_t height, std::uint64_t max_bytes) {
    // The product is taken in 64 bits, so 70000 × 70000 × 4 = 19600000000 is compared rather than
    // wrapped; with max_bytes 67108864, 4096 × 4096 (exactly 67108864 bytes) fits and 4097 × 4096
    // does not.
    return width > 0 && height > 0 && std::uint64_t(width) * std::uint64_t(height) * 4 <= max_bytes;
}

struct SizeCheck {
    std::uint64_t max_bytes;
    bool refused = false;
};

// Called once the header is read, before the pixels are allocated. A size of zero tells
// the loader to stop.
void check_size(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
    auto* check = static_cast<SizeCheck*>(data);
    if (fits(width, height, check->max_bytes))
        return;
    // refused records that the loader was stopped on purpose, so the failed write or close that
    // follows is reported as too large rather than as a broken image.
    check->refused = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
}

Result<RgbaImage> decode_with_loader(std::string_view mime_type,
                                     std::span<const std::uint8_t> bytes, std::uint64_t max_bytes) {
    GObjectPtr<GdkPixbufLoader> loader(
        gdk_pixbuf_loader_new_with_mime_type(std::string(mime_type).c_str(), nullptr));
    if (!loader)
        return Failure{"The clipboard image is of an unknown kind"};
    SizeCheck check{max_bytes};
    const SignalConnection sizing(loader.get(), "size-prepared", &check_size, &check);
    const bool written = gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), nullptr);
    const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    // The finished pixbuf is held to the same bound as the declared size, so a picture that got
    // past check_size is still refused rather than converted.
    if (check.refused ||
        (pixbuf && !fits(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), max_bytes)))
        return Failure{too_large};
    // Tested after the size check, so a picture stopped by check_size reports as too large even
    // though its write or close failed.
    if (!written || !closed || !pixbuf)
        return Failure{"The clipboard image could not be decoded"};
    return rgba_from_pixbuf(pixbuf);
}

} // namespace

RgbaImage rgba_from_pixbuf(GdkPixbuf* pixbuf) {
    RgbaImage image;
    image.width = static_cast<std::uint32_t>(gdk_pixbuf_get_width(pixbuf));
    image.height = static_cast<std::uint32_t>(gdk_pixbuf_get_height(pixbuf));
    // Rows may be padded beyond width × channels, so each row is found at y × stride rather than
    // right after the previous row's last pixel.
    const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    const bool has_alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    image.pixels.resize(std::size_t{image.width} * image.height * 4);
    // Copied row by row, an opaque pixel given its alpha on the way: no second copy.
    std::uint8_t* out = image.pixels.data();
    for (std::size_t y = 0; y < image.height; ++y) {
        const guchar* in = pixels + y * stride;
        if (has_alpha) {
            std::memcpy(out, in, std::size_t{image.width} * 4);
            out += std::size_t{image.width} * 4;
            continue;
        }
        // Without alpha a pixel is three bytes, copied as they are and followed by 255.
        for (std::size_t x = 0; x < image.width; ++x, in += 3) {
            *out++ = in[0];
            *out++ = in[1];
            *out++ = in[2];
            *out++ = 255;
        }
    }
    return image;
}

GObjectPtr<GdkPixbuf> pixbuf_from_rgba(const RgbaImage& image) {
    // A zero side, or a buffer whose length is not width × height × 4, gives null: 10 × 10 must be
    // exactly 400 bytes.
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != std::size_t{image.width} * image.height * 4)
        return nullptr;
    // g_bytes_new copies the pixels and the pixbuf keeps its own reference to the GBytes, so the
    // result does not depend on image.pixels or on `bytes` outliving this call.
    GBytesPtr bytes(g_bytes_new(image.pixels.data(), image.pixels.size()));
    return GObjectPtr<GdkPixbuf>(gdk_pixbuf_new_from_bytes(
        bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(image.width),
        static_cast<int>(image.height), static_cast<int>(image.width * 4)));
}

Result<RgbaImage> decode_image(std::string_view mime_type, std::span<const std::uint8_t> bytes,
                               std::uint64_t max_bytes) {
    if (mime_type != "image/png")
        return decode_with_loader(mime_type, bytes, max_bytes);
    auto image = read_png(bytes, max_bytes);
    if (!image)
        return Failure{image.error() == png_too_large ? too_large
                                                      : "The clipboard image could not be decoded"};
    return image;
}

Result<RgbaImage> read_png_file(const char* path, std::uint64_t max_bytes) {
    auto image = read_png(path, max_bytes);
    if (!image)
        return Failure{std::string("Unable to read the image file: ") +
                       (image.error() == png_too_large ? png_too_large : "not a PNG image")};
    return image;
}

} // namespace scrivlet
