#pragma once

#include "common/sqlite.hpp"
#include "platform/paths.hpp"
#include "store/clip.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scrivlet {

// Each command opens its own connection and closes it when done. The one connection kept
// longer is the history listing read at start, which keeps it to tell whether the listing
// still holds.
Result<sqlite::Connection> open_database(const platform::Paths& paths);

// Deletes the rows whose expiry has come, favourites excepted. Image files stay.
// Deleted rows are zeroed in their pages (secure_delete), and the log, which still holds
// the pages as they were, is folded into the database and emptied: then the bytes of a
// purged secret are in no file. The same goes for every removal below.
Result<void> purge_expired(sqlite::Connection& connection);

struct ExpiryCheck {
    int purged = 0;
    // Milliseconds until the next row expires (0 or less: it has), when one will.
    std::optional<std::int64_t> next_in_ms;
};

// Purges on a connection of its own and tells when the next purge is due.
Result<ExpiryCheck> clips_expire(const platform::Paths& paths);

// The history, newest `lastCopiedAt` first, trashed records, notes and snippets included;
// expired rows are purged first.
Result<std::vector<Clip>> clips_list(const platform::Paths& paths);
Result<std::vector<Clip>> clips_list(sqlite::Connection& connection);

// Stores the record and answers it exactly as received.
Result<Clip> clips_upsert(const platform::Paths& paths, const Clip& clip);

// When the log is folded after a removal: at once, or by a later fold_log, so that a batch of
// removals folds once instead of once per row.
enum class LogFold { now, later };

Result<void> clips_remove_permanently(const platform::Paths& paths, const std::string& id,
                                      LogFold fold = LogFold::now);

// Folds the log into the database and empties it, as a removal does.
Result<void> fold_log(const platform::Paths& paths);

Result<void> clips_clear(const platform::Paths& paths);

} // namespace scrivlet
