#pragma once

#include <filesystem>

namespace scrivlet {

// What Scrivlet keeps may hold secrets, so only its user may read it, whatever the umask:
// folders 0700, files 0600. One left looser (by an older version, say) is tightened.

// Creates `directory` 0700 (missing parents get the usual mode) or tightens the one there.
bool make_private_directory(const std::filesystem::path& directory);

// Creates an empty `file` 0600 when missing, or tightens the one there.
bool make_private_file(const std::filesystem::path& file);

// Tightens `file` when there is one; true when there is none.
bool tighten_if_present(const std::filesystem::path& file);

} // namespace scrivlet
