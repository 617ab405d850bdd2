#include "commands/history_prefetch.hpp"

#include "commands/json_answer.hpp"
#include "store/clip_database.hpp"

#include <exception>

namespace scrivlet {

std::optional<ListingAhead> ListingAhead::read(const platform::Paths& paths) {
    auto connection = open_database(paths);
    if (!connection)
        return std::nullopt;
    // Read before the listing, so that a write landing during it shows.
    const auto version = connection->data_version();
    auto answer = json_answer(clips_list(connection.value()));
    if (!version || !answer)
        return std::nullopt;
    return ListingAhead(std::move(connection.value()), *version, std::move(answer.value()));
}

std::optional<std::string> ListingAhead::take() && {
    if (m_connection.data_version() != m_version)
        return std::nullopt;
    if (!purge_expired(m_connection) || m_connection.changes() > 0)
        return std::nullopt;
    return std::move(m_answer);
}

HistoryPrefetch::HistoryPrefetch(const platform::Paths& paths)
    : m_paths(paths.app_data_dir(), std::nullopt),
      m_listing(std::async(std::launch::async, &ListingAhead::read, std::cref(m_paths))) {}

std::optional<std::string> HistoryPrefetch::take(std::string_view command,
                                                 const nlohmann::json& args) {
    // Arguments the command would refuse are left to it.
    if (command != "clips_list" || !(args.is_null() || args.is_object()) || !m_listing.valid())
        return std::nullopt;
    try {
        auto listing = m_listing.get();
        return listing ? std::move(*listing).take() : std::nullopt;
    } catch (const std::exception&) {
        // Out of memory while reading ahead, say: the call runs as usual and answers for it.
        return std::nullopt;
    }
}

} // namespace scrivlet
