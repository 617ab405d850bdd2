#pragma once

#include "common/result.hpp"
#include "platform/paths.hpp"

#include <string>

namespace scrivlet {

// Writes the text into the Downloads folder under that name and answers the file's path.
// Only plain names ending in ".json", ".txt" or ".sh" are written, and never through a
// symbolic link planted at the name.
Result<std::string> save_local_text_file(const platform::Paths& paths, const std::string& filename,
                                         const std::string& content);

} // namespace scrivlet
