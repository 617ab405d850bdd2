#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

namespace scrivlet {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

// Opens `path` for writing from its start, creating it or emptying the regular file there,
// readable by the user alone (0600): what is written may be a secret.
// A symbolic link planted at the name is never followed, and a folder, pipe or device is
// refused: null then.
FileHandle open_replaced_file(const std::filesystem::path& path);

// Flushes and closes; false when any write since the open failed (a full disk, say).
bool finish_replaced_file(FileHandle file);

// Puts a whole new file at `path`, or leaves what was there: `write` fills a new file beside
// it (0600, the user's alone), synced to the disk, which then takes the name in one rename.
// A process killed or a power cut meanwhile leaves the old file (or none) and at most a stray
// ".NAME.XXXXXX". Anything but a regular file at the name (a symbolic link, a folder) is never
// replaced: false then, as when `write` answers false.
bool write_whole_file(const std::filesystem::path& path,
                      const std::function<bool(std::FILE*)>& write);

// Removes the stray ".NAME.XXXXXX" files that replacements in `directory` cut short left,
// once untouched for `age`: a replacement still under way in another process keeps its own.
void remove_stray_replacements(const std::filesystem::path& directory, std::chrono::seconds age);

} // namespace scrivlet
