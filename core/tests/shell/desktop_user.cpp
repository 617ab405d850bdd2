#include "shell/desktop_user.hpp"

#include "common/sqlite.hpp"
#include "shell/x11_window.hpp"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scrivlet::test {
namespace fs = std::filesystem;
using nlohmann::json;

Copied::Copied(const fs::path& file, const std::string& target) {
    m_pid = ::fork();
    if (m_pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execlp("xclip", "xclip", "-quiet", "-selection", "clipboard", "-t", target.c_str(), "-i",
                 file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    eventually([&] { return clipboard_contents(target) == bytes; });
}

// Our own child stays a zombie until reaped here, so its id cannot name another process.
Copied::~Copied() {
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

std::unique_ptr<Copied> copy_text(const AppUnderTest& app, const std::string& text) {
    static int count = 0;
    const fs::path file = app.root() / ("copied-" + std::to_string(++count) + ".txt");
    std::ofstream(file, std::ios::binary) << text;
    return std::make_unique<Copied>(file, "UTF8_STRING");
}

std::unique_ptr<Copied> copy_image(const fs::path& png) {
    return std::make_unique<Copied>(png, "image/png");
}

std::string clipboard_contents(const std::string& target) {
    return shell_output("xclip -selection clipboard -t " + target + " -o 2>/dev/null");
}

namespace {

std::optional<std::string> nullable(const sqlite::Statement& statement, int column) {
    if (statement.column_type(column) == SQLITE_NULL)
        return std::nullopt;
    return std::string(statement.column_text(column));
}

template <typename Predicate> std::vector<Row> rows_where(const AppUnderTest& app, Predicate keep) {
    std::vector<Row> rows = stored_rows(app);
    std::erase_if(rows, [&](const Row& row) { return !keep(row); });
    return rows;
}

} // namespace

std::vector<Row> stored_rows(const AppUnderTest& app) {
    const fs::path file = app.app_dir() / "scrivlet.sqlite3";
    if (!fs::exists(file))
        return {};
    auto connection = sqlite::Connection::open("file:" + file.string() + "?mode=ro");
    if (!connection)
        return {};
    sqlite3_busy_timeout(connection->handle(), 2000);
    auto statement = connection->prepare(
        "SELECT id, raw_content, normalized_content, content_type, created_at, copy_count, "
        "is_sensitive, expires_at, image_path, source_application FROM clips "
        "ORDER BY last_copied_at DESC");
    std::vector<Row> rows;
    while (statement && statement->step() == sqlite::Step::Row) {
        rows.push_back(
            {std::string(statement->column_text(0)), std::string(statement->column_text(1)),
             std::string(statement->column_text(2)), std::string(statement->column_text(3)),
             std::string(statement->column_text(4)), statement->column_int64(5),
             statement->column_int64(6) != 0, nullable(*statement, 7), nullable(*statement, 8),
             nullable(*statement, 9)});
    }
    return rows;
}

std::vector<Row> rows_holding(const AppUnderTest& app, const std::string& raw_content) {
    return rows_where(app, [&](const Row& row) { return row.raw_content == raw_content; });
}

bool is_stored(const AppUnderTest& app, const std::string& raw_content) {
    return !rows_holding(app, raw_content).empty();
}

std::vector<Row> note_rows(const AppUnderTest& app) {
    return rows_where(app, [](const Row& row) { return row.source_application == "Daily note"; });
}

json page(const AppUnderTest& app, const std::string& body) {
    const auto answer = app.eval(body);
    return answer.value("ok", false) ? answer["value"] : json();
}

bool history_ready(const AppUnderTest& app) {
    const bool drawn =
        eventually([&] { return page(app, "return !!document.querySelector('.app')") == true; });
    eventually([&] {
        const auto asked = std::chrono::steady_clock::now();
        page(app, "return null");
        return std::chrono::steady_clock::now() - asked < std::chrono::milliseconds(100);
    });
    return drawn;
}

bool click(const AppUnderTest& app, const std::string& selector, const std::string& text) {
    return page(app, "const target = [...document.querySelectorAll(" + json(selector).dump() +
                         ")].find((element) => element.textContent.includes(" + json(text).dump() +
                         ") && !element.disabled);\n"
                         "if (!target) return false;\n"
                         "target.click();\n"
                         "return true;") == true;
}

std::optional<std::string> text_of(const AppUnderTest& app, const std::string& selector) {
    const auto text = page(app, "const element = document.querySelector(" + json(selector).dump() +
                                    ");\nreturn element ? element.textContent : null;");
    if (!text.is_string())
        return std::nullopt;
    return text.get<std::string>();
}

bool is_viewable(const AppUnderTest& app, bool viewable) {
    return eventually([&] { return window_facts(app.x_window()).viewable == viewable; });
}

} // namespace scrivlet::test
