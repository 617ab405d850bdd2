/*
 * Exercises the clipboard image store. It covers the size check and the fingerprint computed from
 * RGBA pixels, and saving a PNG under a checked id into the images folder, then reading it back
 * with read_png. It also covers the whole-or-nothing replacement done by write_whole_file and the
 * removal of old stray replacement files by remove_stray_replacements. Each test gets an empty
 * temporary data home, so a test can check that a refused call created no folder at all.
 */
#include "common/png_codec.hpp"
#include "common/replaced_file.hpp"
#include "store/image_store.hpp"
#include "support/temp_data_home.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <regex>

namespace scrivlet {
namespace {

namespace fs = std::filesystem;

// Fills width × height × 4 bytes from a generator seeded with seed, so the same arguments always
// give the same pixels. The size is widened to size_t before it is multiplied.
RgbaImage noise_image(std::uint32_t width, std::uint32_t height, unsigned seed = 7) {
    RgbaImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    std::mt19937 random(seed);
    for (auto& byte : image.pixels)
        byte = static_cast<std::uint8_t>(random());
    return image;
}

class ImageStore : public testing::Test {
  protected:
    test::TempDataHome home;
};

TEST_F(ImageStore, SizeCheckRefusesEmptyOversizedAndMismatchedBuffers) {
    struct Case {
        std::uint32_t width, height;
        std::size_t bytes;
        bool passes;
    };
    // Four bytes per pixel are expected. So 5000 × 5000 with exactly 100,000,000 bytes passes.
    // 5000 × 5001 with its exact 100,020,000 bytes is refused, zero width or height is refused,
    // and 2 × 2 with 15 or 17 bytes instead of 16 is refused. In the last case the dimensions
    // multiply far past any 32-bit count while the buffer holds only 16 bytes.
    for (const Case& c : {
             Case{0, 10, 0, false},
             Case{10, 0, 0, false},
             Case{5'000, 5'001, 100'020'000, false},
             Case{5'000, 5'000, 100'000'000, true},
             Case{2, 2, 15, false},
             Case{2, 2, 17, false},
             Case{0xFFFF'FFFF, 0xFFFF'FFFF, 16, false},
         }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const RgbaImage image{c.width, c.height, std::vector<std::uint8_t>(c.bytes)};
        const auto info = clipboard_image_fingerprint(&image);
        EXPECT_EQ(info.has_value(), c.passes);
        if (!c.passes) {
            EXPECT_EQ(info.error(), "Clipboard image is empty or too large");
            EXPECT_EQ(clipboard_image_save(home.paths(), "size-case", &image).error(),
                      "Clipboard image is empty or too large");
        }
    }
    // Neither call may create the app folder for an image it refuses.
    EXPECT_FALSE(fs::exists(home.app_dir()));
}

TEST_F(ImageStore, FingerprintIsSizeAndSixteenHexDigits) {
    const RgbaImage pixel{1, 1, {10, 20, 30, 40}};
    const auto info = clipboard_image_fingerprint(&pixel);
    ASSERT_TRUE(info);
    EXPECT_TRUE(std::regex_match(info->fingerprint, std::regex("1x1-[0-9a-f]{16}")))
        << info->fingerprint;
    EXPECT_EQ(info->width, 1u);
    EXPECT_EQ(info->height, 1u);
    // For 1280 × 720 the fingerprint is the 8 characters of the size, one hyphen and 16 digits,
    // which makes 25.
    EXPECT_EQ(image_fingerprint(noise_image(1280, 720)).size(), 25u);
}

// Every byte counts: a one-pixel change in any channel anywhere is a different image.
TEST_F(ImageStore, OnePixelChangeInAnyChannelChangesTheFingerprint) {
    const RgbaImage original = noise_image(1280, 720);
    const std::string before = image_fingerprint(original);
    const std::size_t pixels = std::size_t(1280) * 720;
    // Covers pixels at both ends, an early one and one just past the middle. 1280 × 720 is 921,600
    // pixels, so pixels - 1 is the last pixel.
    for (const std::size_t pixel : {std::size_t(0), std::size_t(1), std::size_t(225),
                                    pixels / 2 + 3, pixels - 2, pixels - 1}) {
        for (std::size_t channel = 0; channel < 4; ++channel) {
            RgbaImage changed = original;
            // Flipping the lowest bit of byte pixel*4+channel changes one channel of one pixel.
            // For example, pixel 225, channel 3 is byte 903.
            changed.pixels[pixel * 4 + channel] ^= 1;
            EXPECT_NE(image_fingerprint(changed), before)
                << "pixel " << pixel << " channel " << channel;
        }
    }
}

TEST_F(ImageStore, SavedPngLoadsBackWithTheSamePixelsAndFingerprint) {
    const RgbaImage image = noise_image(37, 23);
    const auto path =
        clipboard_image_save(home.paths(), "0b1c2d3e-aaaa-4bbb-8ccc-123456789abc", &image);
    ASSERT_TRUE(path) << path.error();
    // The file is named by the id plus .png inside the images folder, and the returned string is
    // that path.
    EXPECT_EQ(fs::path(path.value()), home.images() / "0b1c2d3e-aaaa-4bbb-8ccc-123456789abc.png");
    const auto loaded = read_png(path.value());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->width, 37u);
    EXPECT_EQ(loaded->height, 23u);
    // The pixels must match byte for byte, alpha included, so the PNG round trip loses nothing and
    // the fingerprint follows.
    EXPECT_EQ(loaded->pixels, image.pixels);
    EXPECT_EQ(image_fingerprint(loaded.value()), image_fingerprint(image));
}

TEST_F(ImageStore, IdsAreLettersDigitsAndHyphens) {
    const RgbaImage image = noise_image(2, 2);
    // These are refused: an underscore, a dot, the empty id, 129 characters, path parts, a space,
    // a two-byte UTF-8 letter and an embedded NUL. The NUL is kept by the three-byte std::string
    // where a C string would end.
    for (const std::string& bad :
         std::vector<std::string>{"a_b", "a.b", "", std::string(129, 'a'), "../x", "a/b", "a b",
                                  "\xC3\xA9", std::string("a\0b", 3)}) {
        const auto saved = clipboard_image_save(home.paths(), bad, &image);
        ASSERT_FALSE(saved) << bad;
        EXPECT_EQ(saved.error(), "Invalid clipboard image id");
    }
    EXPECT_FALSE(fs::exists(home.app_dir())) << "a bad id is refused before any folder is made";
    // 128 characters is the longest id that is accepted, and upper-case letters pass.
    EXPECT_TRUE(clipboard_image_save(home.paths(), std::string(128, 'Z'), &image));
    const auto saved = clipboard_image_save(home.paths(), "ABC-123", &image);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(fs::is_regular_file(home.images() / "ABC-123.png"));
}

TEST_F(ImageStore, SecondSaveReplacesTheFile) {
    const RgbaImage first = noise_image(8, 8, 1);
    const RgbaImage second = noise_image(3, 5, 2);
    const auto a = clipboard_image_save(home.paths(), "same", &first);
    const auto b = clipboard_image_save(home.paths(), "same", &second);
    ASSERT_TRUE(a && b);
    // Both saves return the same path, and the folder ends up with one file, which holds the
    // second image.
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(read_png(b.value())->pixels, second.pixels);
    EXPECT_EQ(std::distance(fs::directory_iterator(home.images()), fs::directory_iterator()), 1);
}

// A save cut short (the process killed, the disk full) leaves the file that a row names as
// it was: the name holds the whole old image all through the write.
TEST_F(ImageStore, AFileIsReplacedWholeOrNotAtAll) {
    const RgbaImage first = noise_image(8, 8, 1);
    ASSERT_TRUE(clipboard_image_save(home.paths(), "kept", &first));
    const fs::path path = home.images() / "kept.png";
    // While its own bytes are being written, the writer reads the name and still finds the first
    // image. It then returns false so that the write fails.
    const bool replaced = write_whole_file(path, [&](std::FILE* file) {
        EXPECT_EQ(read_png(path)->pixels, first.pixels);
        std::fputs("half a PNG", file);
        return false;
    });
    EXPECT_FALSE(replaced);
    EXPECT_EQ(read_png(path)->pixels, first.pixels);
    EXPECT_EQ(std::distance(fs::directory_iterator(home.images()), fs::directory_iterator()), 1);
}

// Only what a replacement cut short leaves, and only when it is old: a save under way in
// another process, the images and anything else in the folder stay.
TEST_F(ImageStore, StraySavesAreRemovedOnceOld) {
    const fs::path images = home.images();
    fs::create_directories(images);
    // This is two hours back, against the one-hour age limit used below, so these files count as
    // old.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    // Only .a1 is expected to go: it is old and has the form dot, name, .png., then six letters or
    // digits. .a2 is too new. .a4 has five characters, .a5 has a hyphen and a6 has no leading dot,
    // so none of them match.
    const std::vector<Case> cases{
        {".a1.png.Xy12Zq", true, true}, {".a2.png.Xy12Zq", false, false},
        {"a3.png", true, false},        {".hidden", true, false},
        {".a4.png.Xy12Z", true, false}, {".a5.png.Xy-2Zq", true, false},
        {"a6.png.Xy12Zq", true, false},
    };
    for (const auto& c : cases) {
        std::ofstream(images / c.name) << "bytes";
        if (c.old)
            fs::last_write_time(images / c.name, old);
    }
    // Links and folders under such a name are not ours to remove, nor what a link names.
    fs::create_symlink(images / "a3.png", images / ".a7.png.Xy12Zq");
    fs::create_directory(images / ".a8.png.Xy12Zq");
    fs::last_write_time(images / ".a8.png.Xy12Zq", old);

    remove_stray_replacements(images, std::chrono::hours(1));
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(images / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_symlink(images / ".a7.png.Xy12Zq"));
    EXPECT_TRUE(fs::is_directory(images / ".a8.png.Xy12Zq"));
    // A folder that does not exist must not raise an exception, which would fail the test.
    remove_stray_replacements(home.images() / "missing", std::chrono::hours(1));
}

TEST_F(ImageStore, UnknownHandleIsReportedPerCommand) {
    // A null image is treated as an unknown handle, and each command words its failure for its own
    // action.
    EXPECT_EQ(clipboard_image_fingerprint(nullptr).error(),
              "Unable to inspect the clipboard image");
    EXPECT_EQ(clipboard_image_save(home.paths(), "x", nullptr).error(),
              "Unable to read the clipboard image");
}

// A link planted at the file's name must not carry the write out of the images folder.
TEST_F(ImageStore, NeverWritesThroughALinkAtTheFileName) {
    const RgbaImage image = noise_image(2, 2);
    ASSERT_TRUE(clipboard_image_save(home.paths(), "first", &image));
    // The link's target is outside the images folder and holds four bytes, so any write through
    // the link would change its size.
    const fs::path outside = home.root() / "outside.txt";
    { std::ofstream(outside) << "keep"; }
    fs::create_symlink(outside, home.images() / "planted.png");
    const auto saved = clipboard_image_save(home.paths(), "planted", &image);
    EXPECT_EQ(saved.error(), "Unable to save the clipboard image");
    EXPECT_EQ(fs::file_size(outside), 4u);
}

} // namespace
} // namespace scrivlet
