// What the real app leaves on disk about the user's secrets: who may read its files, and
// how long an expired or cleared secret stays in them.
#include "shell/desktop_user.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/resource.h>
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

// The core-dump limit line of a process, as /proc shows it ("Max core file size  0  …").
std::string core_limit(const std::string& pid) {
    return shell_output("grep 'Max core file size' /proc/" + pid + "/limits");
}

// A session's usual umask (022) and core dumps on (the soft limit raised to the hard one)
// for the app it starts, and a stub xdg-open first on PATH that writes the umask and the
// core limit it was started with.
class AppOfASession {
  public:
    AppOfASession()
        : m_umask(::umask(022)), m_core(raise_core_limit()), m_core_line(core_limit("self")),
          m_app(with_stub()) {
        ::umask(m_umask);
        ::setrlimit(RLIMIT_CORE, &m_core);
    }
    ~AppOfASession() {
        m_app.stop();
        std::error_code ignored;
        fs::remove_all(m_bin, ignored);
    }
    AppOfASession(const AppOfASession&) = delete;
    AppOfASession& operator=(const AppOfASession&) = delete;

    AppUnderTest& app() { return m_app; }
    const std::string& session_core_limit() const { return m_core_line; }
    // What the stub xdg-open wrote once started, or nothing.
    std::string opener_record() const {
        if (!eventually([&] { return fs::exists(m_bin / "record"); }))
            return {};
        std::ifstream in(m_bin / "record");
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    static rlimit raise_core_limit() {
        rlimit old{};
        ::getrlimit(RLIMIT_CORE, &old);
        const rlimit on{.rlim_cur = old.rlim_max, .rlim_max = old.rlim_max};
        ::setrlimit(RLIMIT_CORE, &on);
        return old;
    }

    std::map<std::string, std::string> with_stub() {
        char pattern[] = "/tmp/scrivlet-bin-XXXXXX";
        m_bin = ::mkdtemp(pattern);
        const std::string record = (m_bin / "record").string();
        std::ofstream(m_bin / "xdg-open")
            << "#!/bin/sh\n{ umask; grep 'Max core file size' /proc/$$/limits; } > '" << record
            << ".tmp' && mv '" << record << ".tmp' '" << record << "'\n";
        fs::permissions(m_bin / "xdg-open", fs::perms::owner_all);
        return {{"PATH", m_bin.string() + ":" + std::getenv("PATH")}};
    }

    mode_t m_umask;
    rlimit m_core;
    std::string m_core_line;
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
    app.stop();

    ASSERT_TRUE(fs::exists(app.app_dir() / "webview" / "localstorage"));
    EXPECT_EQ(open_to_others(app.app_dir()), std::vector<std::string>{});
}

// A crash of the app or of its web processes leaves no core file holding the user's
// clips; the programs it starts for the user keep the session's umask and core limit.
TEST(SecretsOnDisk, NoCoreDumpsButTheUsersProgramsKeepTheSessionsLimits) {
    AppOfASession session;
    AppUnderTest& app = session.app();
    const std::string& session_limit = session.session_core_limit();
    ASSERT_EQ(session_limit.find(" 0 "), std::string::npos) << "core dumps are on in the session";

    std::vector<std::string> processes{std::to_string(app.pid())};
    for (std::size_t i = 0; i < processes.size(); ++i) {
        std::istringstream children(shell_output("pgrep -P " + processes[i]));
        for (std::string child; children >> child;)
            processes.push_back(child);
    }
    EXPECT_GE(processes.size(), 3u) << "the app, its network and web processes";
    for (const auto& pid : processes) {
        const std::string name = shell_output("cat /proc/" + pid + "/comm");
        EXPECT_TRUE(core_limit(pid).starts_with("Max core file size        0 "))
            << name << core_limit(pid);
    }

    EXPECT_EQ(app.invoke("open_data_folder"), resolves(nullptr));
    EXPECT_EQ(session.opener_record(), "0022\n" + session_limit);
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

// The page empties a large trash with one removal per row; the log is folded once after the
// batch, and the removed secret then leaves every file.
TEST(SecretsOnDisk, ASecretRemovedInABatchLeavesEveryFileSoonAfter) {
    AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    const std::string secret = "hunter2-in-the-trash";
    constexpr int rows = 300;
    json clips = json::array();
    json ids = json::array();
    for (int i = 0; i < rows; ++i) {
        const std::string id = "trashed-" + std::to_string(i);
        clips.push_back(clip(id, i == rows / 2 ? secret : "trashed text " + std::to_string(i)));
        ids.push_back(id);
    }
    ASSERT_EQ(app.eval("for (const clip of " + clips.dump() +
                       ") await window.__SCRIVLET__.invoke('clips_upsert', {clip});\n"
                       "return true;")["value"],
              true);
    ASSERT_NE(files_holding(app.app_dir(), secret), "");

    const auto removing = std::chrono::steady_clock::now();
    const json removed = app.eval("await Promise.all(" + ids.dump() +
                                  ".map((id) => window.__SCRIVLET__.invoke("
                                  "'clips_remove_permanently', {id})));\n"
                                  "return true;");
    ASSERT_EQ(removed["value"], true) << removed;
    const auto answered = std::chrono::steady_clock::now();
    ASSERT_TRUE(eventually([&] { return files_holding(app.app_dir(), secret).empty(); }, 5000))
        << files_holding(app.app_dir(), secret);
    const auto gone = std::chrono::steady_clock::now();
    std::printf("[ figure ] %d removals answered in %.2f s; the secret left every file %.2f s "
                "after the last answer\n",
                rows, std::chrono::duration<double>(answered - removing).count(),
                std::chrono::duration<double>(gone - answered).count());
}

} // namespace
} // namespace scrivlet::test
