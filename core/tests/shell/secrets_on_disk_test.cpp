// What the real app leaves on disk about the user's secrets: who may read its files, and
// how long an expired or cleared secret stays in them.
#include "shell/desktop_user.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Clock = std::chrono::system_clock;

// The form of the records' timestamps: UTC, milliseconds, Z.
std::string timestamp(Clock::time_point instant) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
    const std::time_t seconds = ms / 1000;
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(ms % 1000));
    return text;
}

json clip(const std::string& id, const std::string& text) {
    const std::string now = "2024-05-01T09:30:00.000Z";
    return {{"id", id},
            {"title", "Password"},
            {"rawContent", text},
            {"normalizedContent", text},
            {"contentType", "password"},
            {"createdAt", now},
            {"updatedAt", now},
            {"lastCopiedAt", now},
            {"copyCount", 0},
            {"isFavorite", false},
            {"isSensitive", true},
            {"tags", json::array()}};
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
        std::ofstream(m_bin / "xdg-open")
            << "#!/bin/sh\numask > '" << opener_umask().string() << ".tmp' && mv '"
            << opener_umask().string() << ".tmp' '" << opener_umask().string() << "'\n";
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

// Files under `root` whose bytes hold `text`, as `grep -rl` finds them.
std::string files_holding(const fs::path& root, const std::string& text) {
    return shell_output("grep -rlF -- '" + text + "' '" + root.string() + "'");
}

// The page lists the clip once it has reloaded its history.
bool page_lists_a_protected_clip(const AppUnderTest& app) {
    return page(app, "return document.body.textContent.includes('Protected clipboard item')") ==
           true;
}

// The app sits idle, window hidden, when a one-time code it holds expires: the code must
// leave every file of the data folder (the log included) and the page's list without any
// command from the page. Prints how long after its expiry that took.
TEST(SecretsOnDisk, AnExpiredSecretLeavesTheDiskAndThePageOnTime) {
    AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    const std::string secret = "otp-480913-expiring";
    const auto expires = Clock::now() + std::chrono::seconds(4);
    json code = clip("code", secret);
    code["contentType"] = "otp";
    code["expiresAt"] = timestamp(expires);
    ASSERT_EQ(app.invoke("clips_upsert", {{"clip", code}})["ok"], true);
    app.eval("location.reload(); return null;");
    ASSERT_TRUE(eventually([&] { return page_lists_a_protected_clip(app); }));
    EXPECT_EQ(app.invoke("hide_scrivlet"), resolves(nullptr));
    ASSERT_NE(files_holding(app.app_dir(), secret), "");

    ASSERT_TRUE(eventually([&] { return files_holding(app.app_dir(), secret).empty(); }, 15000))
        << files_holding(app.app_dir(), secret);
    const auto gone = Clock::now();
    std::printf("[ figure ] an expired secret left every file %.2f s after its expiry\n",
                std::chrono::duration<double>(gone - expires).count());
    EXPECT_TRUE(eventually([&] { return !page_lists_a_protected_clip(app); }, 2000));
}

TEST(SecretsOnDisk, AClearedSecretLeavesEveryFile) {
    AppUnderTest app;
    const std::string secret = "hunter2-cleared";
    ASSERT_EQ(app.invoke("clips_upsert", {{"clip", clip("a", secret)}})["ok"], true);
    ASSERT_NE(files_holding(app.app_dir(), secret), "");
    EXPECT_EQ(app.invoke("clips_clear"), resolves(nullptr));
    EXPECT_EQ(files_holding(app.app_dir(), secret), "");
}

} // namespace
} // namespace scrivlet::test
