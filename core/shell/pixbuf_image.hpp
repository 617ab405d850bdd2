#pragma once

#include "commands/image_table.hpp"
#include "common/glib_handle.hpp"
#include "common/result.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace scrivlet {

// Conversions between GdkPixbuf (any rowstride, with or without alpha) and tight RGBA.
RgbaImage rgba_from_pixbuf(GdkPixbuf* pixbuf);
// Null when the pixels do not match the size.
GObjectPtr<GdkPixbuf> pixbuf_from_rgba(const RgbaImage& image);

// Decodes a PNG file; other kinds of image are refused.
Result<RgbaImage> read_png_file(const char* path);

} // namespace scrivlet
