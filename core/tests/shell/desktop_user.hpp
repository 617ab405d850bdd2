#pragma once

// What a user does around the running app: copies text in another program and clicks
// controls of the page; and where the app's records end up.
#include "common/sqlite.hpp"
#include "shell/app_under_test.hpp"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scrivlet::test {

// xclip owning the clipboard with `text` until another owner takes it or the object goes.
class CopiedText {
  public:
    CopiedText(const std::filesystem::path& scratch, const std::string& text) : m_text(text) {
        std::ofstream(scratch, std::ios::binary) << text;
        m_pid = ::fork();
        if (m_pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execlp("xclip", "xclip", "-quiet", "-selection", "clipboard", "-i", scratch.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    // Our own child stays a zombie until reaped here, so its id cannot name another process.
    ~CopiedText() {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    CopiedText(const CopiedText&) = delete;
    CopiedText& operator=(const CopiedText&) = delete;

    // Whether other programs now read the text from the clipboard.
    bool on_clipboard() const {
        return eventually([&] { return shell_output("xclip -selection clipboard -o") == m_text; });
    }

  private:
    std::string m_text;
    pid_t m_pid = -1;
};

struct StoredClip {
    std::string raw_content;
    std::string normalized_content;
    std::string source_application;
};

// The clips in the app's database file, read beside the running app, read-only, so that
// looking never creates the file or purges rows under the app.
inline std::vector<StoredClip> stored_clips(const AppUnderTest& app) {
    const std::filesystem::path file = app.app_dir() / "scrivlet.sqlite3";
    if (!std::filesystem::exists(file))
        return {};
    auto connection = sqlite::Connection::open("file:" + file.string() + "?mode=ro");
    if (!connection)
        return {};
    sqlite3_busy_timeout(connection->handle(), 2000);
    auto statement = connection->prepare(
        "SELECT raw_content, normalized_content, ifnull(source_application, '') FROM clips");
    std::vector<StoredClip> clips;
    while (statement && statement->step() == sqlite::Step::Row)
        clips.push_back({std::string(statement->column_text(0)),
                         std::string(statement->column_text(1)),
                         std::string(statement->column_text(2))});
    return clips;
}

inline bool is_stored(const AppUnderTest& app, const std::string& raw_content) {
    return std::ranges::any_of(
        stored_clips(app), [&](const StoredClip& clip) { return clip.raw_content == raw_content; });
}

// The history is loaded and the monitor started once the boot screen has made way.
inline bool history_ready(const AppUnderTest& app) {
    return eventually(
        [&] { return app.eval("return !!document.querySelector('.app')")["value"] == true; });
}

// Clicks the first element matching `selector` whose text contains `text`, as a user
// would; answers whether there was one.
inline bool click(const AppUnderTest& app, const std::string& selector, const std::string& text) {
    const auto answer = app.eval(
        "const target = [...document.querySelectorAll(" + nlohmann::json(selector).dump() +
        ")].find((element) => element.textContent.includes(" + nlohmann::json(text).dump() +
        ") && !element.disabled);\n"
        "if (!target) return false;\n"
        "target.click();\n"
        "return true;");
    return answer.value("ok", false) && answer["value"] == true;
}

// The text of the first element matching `selector`, or nothing when none does.
inline std::optional<std::string> text_of(const AppUnderTest& app, const std::string& selector) {
    const auto answer =
        app.eval("const element = document.querySelector(" + nlohmann::json(selector).dump() +
                 ");\nreturn element ? element.textContent : null;");
    if (!answer.value("ok", false) || !answer["value"].is_string())
        return std::nullopt;
    return answer["value"].get<std::string>();
}

} // namespace scrivlet::test
