#pragma once

#include "commands/image_table.hpp"
#include "common/glib_handle.hpp"
#include "common/result.hpp"

#include <cstdint>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <span>
#include <string_view>

namespace scrivlet {

// Conversions between GdkPixbuf (any rowstride, with or without alpha) and tight RGBA.
RgbaImage rgba_from_pixbuf(GdkPixbuf* pixbuf);
// Null when the pixels do not match the size.
GObjectPtr<GdkPixbuf> pixbuf_from_rgba(const RgbaImage& image);

// Decodes an image offered as `mime_type` ("image/png", "image/bmp"…) as RGBA. One whose
// header declares more than `max_bytes` of RGBA pixels is refused before it is decoded:
// a few bytes of SVG can declare a picture of gigabytes.
Result<RgbaImage> decode_image(std::string_view mime_type, std::span<const std::uint8_t> bytes,
                               std::uint64_t max_bytes);

// Decodes a PNG file within the same bound; other kinds of image are refused.
Result<RgbaImage> read_png_file(const char* path, std::uint64_t max_bytes);

} // namespace scrivlet
