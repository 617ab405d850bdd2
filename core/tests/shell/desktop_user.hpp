#pragma once

// What a user does around the running app: copies in another program and clicks controls
// of the page; and where the app's records end up.
#include "shell/app_under_test.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace scrivlet::test {

// xclip owning the clipboard with a file's bytes, offered as `target`, until another
// owner takes it or the object goes. Constructed, other programs read those bytes.
class Copied {
  public:
    Copied(const std::filesystem::path& file, const std::string& target);
    ~Copied();
    Copied(const Copied&) = delete;
    Copied& operator=(const Copied&) = delete;

  private:
    pid_t m_pid = -1;
};

std::unique_ptr<Copied> copy_text(const AppUnderTest& app, const std::string& text);
std::unique_ptr<Copied> copy_image(const std::filesystem::path& png);

// What other programs read from the clipboard as `target`.
std::string clipboard_contents(const std::string& target);

// One row of `clips` in the app's database file.
struct Row {
    std::string id;
    std::string raw_content;
    std::string normalized_content;
    std::string content_type;
    std::string created_at;
    std::int64_t copy_count = 0;
    bool is_sensitive = false;
    std::optional<std::string> expires_at;
    std::optional<std::string> image_path;
    std::optional<std::string> source_application;
};

// Every row, newest copy first, read beside the running app, read-only, so that looking
// never creates the file or purges rows under the app.
std::vector<Row> stored_rows(const AppUnderTest& app);
std::vector<Row> rows_holding(const AppUnderTest& app, const std::string& raw_content);
bool is_stored(const AppUnderTest& app, const std::string& raw_content);
// The notes written on the sticky note or the board.
std::vector<Row> note_rows(const AppUnderTest& app);

// What `body` (of an async function) answers in the page, or null when it failed.
nlohmann::json page(const AppUnderTest& app, const std::string& body);
// The history is loaded and the monitor started once the boot screen has made way; the
// start-up has settled once the page answers at once (its script runs one task of close
// to a second around its first drawing, which would eat into a capture's two seconds).
bool history_ready(const AppUnderTest& app);
// Clicks the first element matching `selector` whose text contains `text`, as a user
// would; answers whether there was one.
bool click(const AppUnderTest& app, const std::string& selector, const std::string& text);
// Waits until the app's window is shown, or hidden, as `viewable` says; answers whether it was.
bool is_viewable(const AppUnderTest& app, bool viewable);
// The text of the first element matching `selector`, or nothing when none does.
std::optional<std::string> text_of(const AppUnderTest& app, const std::string& selector);

} // namespace scrivlet::test
