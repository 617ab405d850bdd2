#include "shell/pixbuf_image.hpp"

#include <cstring>
#include <string_view>

namespace scrivlet {

RgbaImage rgba_from_pixbuf(GdkPixbuf* pixbuf) {
    GObjectPtr<GdkPixbuf> with_alpha(gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0));
    RgbaImage image;
    image.width = static_cast<std::uint32_t>(gdk_pixbuf_get_width(with_alpha.get()));
    image.height = static_cast<std::uint32_t>(gdk_pixbuf_get_height(with_alpha.get()));
    const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(with_alpha.get()));
    const std::size_t row = std::size_t{image.width} * 4;
    const guchar* pixels = gdk_pixbuf_read_pixels(with_alpha.get());
    image.pixels.resize(row * image.height);
    for (std::size_t y = 0; y < image.height; ++y)
        std::memcpy(image.pixels.data() + y * row, pixels + y * stride, row);
    return image;
}

GObjectPtr<GdkPixbuf> pixbuf_from_rgba(const RgbaImage& image) {
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != std::size_t{image.width} * image.height * 4)
        return nullptr;
    GBytesPtr bytes(g_bytes_new(image.pixels.data(), image.pixels.size()));
    return GObjectPtr<GdkPixbuf>(gdk_pixbuf_new_from_bytes(
        bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(image.width),
        static_cast<int>(image.height), static_cast<int>(image.width * 4)));
}

Result<RgbaImage> read_png_file(const char* path) {
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path, nullptr, nullptr);
    GCharPtr format_name(format ? gdk_pixbuf_format_get_name(format) : nullptr);
    if (!format_name || std::string_view(format_name.get()) != "png")
        return Failure{"Unable to read the image file: not a PNG image"};
    GErrorPtr error;
    GError* raw_error = nullptr;
    GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_file(path, &raw_error));
    error.reset(raw_error);
    if (!pixbuf)
        return Failure{std::string("Unable to read the image file: ") + error->message};
    return rgba_from_pixbuf(pixbuf.get());
}

} // namespace scrivlet
