/*
 * Checks clipboard images against the size limit, names their contents by a fingerprint and saves
 * them as PNG files. Both commands refuse a null image and run the size check before the pixels
 * are hashed or encoded; the save also checks the id, because it becomes the file name.
 */
#include "store/image_store.hpp"

#include "common/png_codec.hpp"
#include "common/replaced_file.hpp"
#include "store/data_dirs.hpp"
#include "store/limits.hpp"

#include <algorithm>
#include <cstdio>
#include <xxhash.h>

namespace scrivlet {
namespace {

bool passes_size_check(const RgbaImage& image) {
    // 64-bit product of two 32-bit numbers and 4 cannot overflow.
    const std::uint64_t bytes = std::uint64_t(image.width) * image.height * 4;
    // A zero width or height is refused, and the buffer must hold exactly four bytes per pixel: a
    // 100x50 image needs 20000 bytes, no more and no fewer.
    return image.width != 0 && image.height != 0 && bytes <= max_image_bytes &&
           image.pixels.size() == bytes;
}

// Only ASCII letters, digits and '-', so an id such as "../x" cannot leave the images folder once
// ".png" is appended.
bool is_valid_image_id(std::string_view id) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-';
    };
    return !id.empty() && id.size() <= max_id_bytes && std::ranges::all_of(id, allowed);
}

const Failure size_failure{"Clipboard image is empty or too large"};

} // namespace

std::string image_fingerprint(const RgbaImage& image) {
    const XXH64_hash_t hash = XXH3_64bits(image.pixels.data(), image.pixels.size());
    // The longest text is two 10-digit numbers, 'x', '-' and 16 hex digits, 38 characters, which
    // fits with its terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%ux%u-%016llx", unsigned(image.width), unsigned(image.height),
                  static_cast<unsigned long long>(hash));
    return text;
}

Result<ClipboardImageInfo> clipboard_image_fingerprint(const RgbaImage* image) {
    if (!image)
        return Failure{"Unable to inspect the clipboard image"};
    if (!passes_size_check(*image))
        return size_failure;
    return ClipboardImageInfo{image_fingerprint(*image), image->width, image->height};
}

Result<std::string> clipboard_image_save(const platform::Paths& paths, const std::string& id,
                                         const RgbaImage* image) {
    // The id is checked before the image, so a bad id is reported even when no image was given.
    if (!is_valid_image_id(id))
        return Failure{"Invalid clipboard image id"};
    if (!image)
        return Failure{"Unable to read the clipboard image"};
    if (!passes_size_check(*image))
        return size_failure;
    const auto directory = prepare_image_data_dir(paths);
    if (!directory)
        return directory.failure();
    const auto path = directory.value() / (id + ".png");
    // A row may already name this file: a save cut short must not leave half a PNG there.
    if (!write_whole_file(path, [&](std::FILE* file) { return write_png(file, *image); }))
        return Failure{"Unable to save the clipboard image"};
    return path.string();
}

} // namespace scrivlet
