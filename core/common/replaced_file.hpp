#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace scrivlet {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

// Opens `path` for writing from its start, creating it or emptying the regular file there.
// A symbolic link planted at the name is never followed, and a folder, pipe or device is
// refused: null then.
FileHandle open_replaced_file(const std::filesystem::path& path);

// Flushes and closes; false when any write since the open failed (a full disk, say).
bool finish_replaced_file(FileHandle file);

} // namespace scrivlet
