// What the real app leaves on disk about the user's secrets: who may read its files.
#include "shell/app_under_test.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json clip(const std::string& id, const std::string& text) {
    const std::string now = "2024-05-01T09:30:00.000Z";
    return {{"id", id},           {"title", "Password"},    {"rawContent", text},
            {"normalizedContent", text}, {"contentType", "password"}, {"createdAt", now},
            {"updatedAt", now},   {"lastCopiedAt", now},    {"copyCount", 0},
            {"isFavorite", false}, {"isSensitive", true},   {"tags", json::array()}};
}

// Every file and folder under `root` that its group or others may read, write or enter.
std::vector<std::string> open_to_others(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) == 0 && !S_ISLNK(status.st_mode) &&
            (status.st_mode & 077) != 0) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", status.st_mode & 07777);
            found.push_back(fs::relative(entry.path(), root).string() + " " + mode);
        }
    }
    return found;
}

// A session's usual umask for the app it starts, and a stub xdg-open first on PATH that
// writes the umask it was started with.
class AppOfASession {
  public:
    AppOfASession() : m_umask(::umask(022)), m_app(with_stub_opener()) { ::umask(m_umask); }
    ~AppOfASession() {
        m_app.stop();
        std::error_code ignored;
        fs::remove_all(m_bin, ignored);
    }
    AppOfASession(const AppOfASession&) = delete;
    AppOfASession& operator=(const AppOfASession&) = delete;

    AppUnderTest& app() { return m_app; }
    fs::path opener_umask() const { return m_bin / "umask"; }

  private:
    std::map<std::string, std::string> with_stub_opener() {
        char pattern[] = "/tmp/scrivlet-bin-XXXXXX";
        m_bin = ::mkdtemp(pattern);
        std::ofstream(m_bin / "xdg-open") << "#!/bin/sh\numask > '" << opener_umask().string()
                                          << ".tmp' && mv '" << opener_umask().string()
                                          << ".tmp' '" << opener_umask().string() << "'\n";
        fs::permissions(m_bin / "xdg-open", fs::perms::owner_all);
        return {{"PATH", m_bin.string() + ":" + std::getenv("PATH")}};
    }

    mode_t m_umask;
    fs::path m_bin;
    AppUnderTest m_app;
};

TEST(SecretsOnDisk, NothingTheAppWritesIsReadableByOthers) {
    AppOfASession session;
    AppUnderTest& app = session.app();
    EXPECT_EQ(app.invoke("clips_upsert", {{"clip", clip("a", "hunter2")}})["ok"], true);
    const fs::path png = app.root() / "copied.png";
    write_image(png, 4, 3);
    const auto handle = app.invoke("image.fromFile", {{"path", png.string()}})["value"];
    EXPECT_EQ(app.invoke("clipboard_image_save", {{"id", "a"}, {"image", handle}})["ok"], true);
    app.eval("localStorage.setItem('scrivlet:test:v1', 'kept'); return null;");
    // The user's own programs create files as the user's umask says.
    EXPECT_EQ(app.invoke("open_data_folder"), resolves(nullptr));
    EXPECT_TRUE(eventually([&] { return fs::exists(session.opener_umask()); }));
    std::ifstream opener(session.opener_umask());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(opener), {}), "0022\n");
    app.stop();

    ASSERT_TRUE(fs::exists(app.app_dir() / "webview" / "localstorage"));
    EXPECT_EQ(open_to_others(app.app_dir()), std::vector<std::string>{});
}

} // namespace
} // namespace scrivlet::test
