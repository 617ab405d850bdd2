/*
 * Checks that resolve_asset_path, given a percent-encoded URL path and the images folder, returns
 * the canonical file only for an existing .png whose real location is inside that folder. url_path
 * builds each request, and one test feeds it accepted and refused cases made in a temporary data
 * home.
 */
#include "common/asset_path.hpp"
#include "support/temp_data_home.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace scrivlet {
namespace {

namespace fs = std::filesystem;

// The URL path the page builds: "/" and the whole absolute path percent-encoded.
std::string url_path(const std::string& path) {
    std::string out = "/";
    // The byte is taken as unsigned char so std::isalnum never sees a negative value from a
    // non-ASCII byte. The slash is escaped too, so "/tmp/a b.png" becomes "/%2Ftmp%2Fa%20b.png".
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_')
            out += static_cast<char>(c);
        else {
            // Four bytes hold '%', two uppercase hex digits and the terminating NUL that snprintf
            // writes.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        }
    }
    return out;
}

TEST(AssetPath, AdmitsOnlyPngFilesReallyInsideTheImagesFolder) {
    const test::TempDataHome home;
    const fs::path images = home.images();
    fs::create_directories(images / "sub");
    for (const auto& file : {images / "a b.png", images / "sub" / "c.png", images / "d.txt",
                             home.root() / "outside.png"})
        std::ofstream(file) << "x";
    // A file link and a folder link that both point out of the images folder, so a check made only
    // on the written path would be fooled.
    fs::create_symlink(home.root() / "outside.png", images / "out.png");
    fs::create_directory_symlink(home.root(), images / "up");

    // The accepted answer is the canonical path, not the path as sent.
    EXPECT_EQ(resolve_asset_path(url_path((images / "a b.png").string()), images),
              fs::canonical(images / "a b.png"));
    EXPECT_TRUE(resolve_asset_path(url_path((images / "sub" / "c.png").string()), images));

    // The refused cases are a file outside the folder, both links, a non-png, a missing file, a
    // ".." segment, an encoded NUL before ".png", a cut-off escape, a relative path and the folder
    // itself.
    const std::string refused[] = {
        url_path((home.root() / "outside.png").string()),
        url_path((images / "out.png").string()),
        url_path((images / "up" / "outside.png").string()),
        url_path((images / "d.txt").string()),
        url_path((images / "missing.png").string()),
        url_path((images / "sub" / ".." / "a b.png").string()),
        url_path((images / "a b.png").string()) + "%00.png",
        url_path((images / "a b.png").string()).substr(0, 8) + "%2",
        url_path("relative/a.png"),
        url_path((images).string() + "/"),
    };
    for (const auto& path : refused)
        EXPECT_FALSE(resolve_asset_path(path, images)) << path;
}

} // namespace
} // namespace scrivlet
