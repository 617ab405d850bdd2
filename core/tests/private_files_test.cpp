// What scrivlet-command leaves on disk is readable by its user alone, whatever the umask.
#include "support/stub_desktop.hpp"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace scrivlet {
namespace {

namespace fs = std::filesystem;

// The permission bits in octal, as ls and chmod write them.
std::string mode_of(const fs::path& path) {
    // Returns "missing" when stat fails. Otherwise it returns the low twelve bits, set-id and
    // sticky bits included, as four octal digits, for example 0600.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return "missing";
    char text[8];
    std::snprintf(text, sizeof text, "%04o", status.st_mode & 07777);
    return text;
}

// The umask a user's session usually has, for the life of the object.
class Umask {
  public:
    // umask returns the previous mask, which is kept so the destructor can restore it.
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

  private:
    mode_t m_old;
};

class PrivateFiles : public testing::Test {
  protected:
    // Declared first, so it is in force before desktop is built and before the tool runs. 022
    // would leave new files at 0644 and folders at 0755, so any 0600 or 0700 below comes from the
    // tool itself.
    Umask umask{022};
    test::StubDesktop desktop;
    // Initialized after desktop, because members are built in declaration order.
    fs::path database = desktop.data_dir() / "scrivlet.sqlite3";

    void expect_modes(const std::vector<std::pair<fs::path, std::string>>& expected) {
        for (const auto& [path, mode] : expected)
            EXPECT_EQ(mode_of(path), mode) << path;
    }

    void run(const std::vector<std::string>& args) {
        const auto outcome = desktop.run(args);
        ASSERT_EQ(outcome.status, 0) << args.front() << ": " << outcome.out << outcome.err;
    }

    void store_clip_and_image() {
        run({"clips_upsert", R"({"clip":{"id":"a","title":"t","rawContent":"s3cret",
            "normalizedContent":"s3cret","contentType":"password",
            "createdAt":"2024-05-01T09:30:00.000Z","updatedAt":"2024-05-01T09:30:00.000Z",
            "lastCopiedAt":"2024-05-01T09:30:00.000Z","copyCount":0,"isFavorite":false,
            "isSensitive":true,"tags":[]}})"});
        const auto png = desktop.root() / "red.png";
        // An external convert command writes a 2 × 2 red PNG, which the next line hands to the
        // tool as handle 1.
        ASSERT_EQ(std::system(("convert -size 2x2 xc:red 'PNG32:" + png.string() + "'").c_str()),
                  0);
        run({"--image", "1=" + png.string(), "clipboard_image_save", R"({"id":"a","image":1})"});
    }
};

TEST_F(PrivateFiles, NewFoldersAndFilesAreTheUsersAlone) {
    store_clip_and_image();
    // A file that already exists, created at 0644 under the umask, so the check below proves that
    // a save tightens a file it overwrites.
    std::ofstream(desktop.downloads() / "old.json") << "{}";
    ASSERT_EQ(mode_of(desktop.downloads() / "old.json"), "0644");
    for (const char* name : {"new.txt", "old.json"})
        run({"save_local_text_file",
             std::string(R"({"filename":")") + name + R"(","content":"token=s3cret"})"});

    expect_modes({
        {desktop.data_dir(), "0700"},
        {desktop.data_dir() / "images", "0700"},
        {database, "0600"},
        {database.string() + "-wal", "0600"},
        {database.string() + "-shm", "0600"},
        {desktop.data_dir() / "images" / "a.png", "0600"},
        {desktop.downloads() / "new.txt", "0600"},
        {desktop.downloads() / "old.json", "0600"},
    });
    // Folders that are not Scrivlet's own keep their mode.
    EXPECT_EQ(mode_of(desktop.downloads()), "0755");
}

TEST_F(PrivateFiles, FolderAndDatabaseLeftLooserAreTightened) {
    store_clip_and_image();
    // Loosens after the first run, so the next runs must tighten what already exists, not only
    // what they create.
    for (const fs::path& folder : {desktop.data_dir(), desktop.data_dir() / "images"})
        fs::permissions(folder, fs::perms(0755));
    for (const std::string& file :
         {database.string(), database.string() + "-wal", database.string() + "-shm"})
        fs::permissions(file, fs::perms(0644));

    run({"clips_list"});
    expect_modes({
        {desktop.data_dir(), "0700"},
        {database, "0600"},
        {database.string() + "-wal", "0600"},
        {database.string() + "-shm", "0600"},
    });
    // clips_list is enough to tighten the folder and the database. The images folder is checked
    // after clips_clear.
    run({"clips_clear"});
    expect_modes({{desktop.data_dir() / "images", "0700"}});
}

} // namespace
} // namespace scrivlet
