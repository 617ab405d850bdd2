#pragma once

#include "common/sqlite.hpp"
#include "platform/fixed_paths.hpp"

#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace scrivlet {

// A `clips_list` answer kept with the connection it was read on, to tell later whether it
// still holds.
class ListingAhead {
  public:
    static std::optional<ListingAhead> read(const platform::Paths& paths);

    // The answer while it is still what the command would answer: nothing has expired and
    // no other connection has written since it was read.
    std::optional<std::string> take() &&;

  private:
    ListingAhead(sqlite::Connection connection, std::int64_t version, std::string answer)
        : m_connection(std::move(connection)), m_version(version), m_answer(std::move(answer)) {}

    sqlite::Connection m_connection;
    std::int64_t m_version;
    std::string m_answer;
};

// The page's first `clips_list` answer, read on a thread of its own while the web view
// starts: with a long history the page would otherwise wait for the database then.
class HistoryPrefetch {
  public:
    explicit HistoryPrefetch(const platform::Paths& paths);

    // The answer read at start, for the first `clips_list` call only, while it still holds;
    // otherwise nullopt, and the call runs as usual.
    std::optional<std::string> take(std::string_view command, const nlohmann::json& args);

  private:
    // The paths as read on the calling thread: the environment is not read from another.
    platform::FixedPaths m_paths;
    // Declared last: its destruction waits for the reading, which uses the paths.
    std::future<std::optional<ListingAhead>> m_listing;
};

} // namespace scrivlet
