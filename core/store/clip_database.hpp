#pragma once

#include "common/sqlite.hpp"
#include "platform/paths.hpp"
#include "store/clip.hpp"

#include <string>
#include <vector>

namespace scrivlet {

// Each command opens its own connection and closes it when done. The one connection kept
// longer is the history listing read at start, which keeps it to tell whether the listing
// still holds.
Result<sqlite::Connection> open_database(const platform::Paths& paths);

// Deletes the rows whose expiry has come, favourites excepted. Image files stay.
Result<void> purge_expired(sqlite::Connection& connection);

// The history, newest `lastCopiedAt` first, trashed records, notes and snippets included;
// expired rows are purged first.
Result<std::vector<Clip>> clips_list(const platform::Paths& paths);
Result<std::vector<Clip>> clips_list(sqlite::Connection& connection);

// Stores the record and answers it exactly as received.
Result<Clip> clips_upsert(const platform::Paths& paths, const Clip& clip);

Result<void> clips_remove_permanently(const platform::Paths& paths, const std::string& id);

Result<void> clips_clear(const platform::Paths& paths);

} // namespace scrivlet
