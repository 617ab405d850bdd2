#include "common/replaced_file.hpp"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {
namespace {

// mkostemp's six characters.
constexpr std::size_t stray_suffix_size = 6;

// ".NAME.XXXXXX", as write_whole_file names the file it fills.
bool is_stray_name(std::string_view name) {
    const auto dot = name.rfind('.');
    if (!name.starts_with('.') || dot == 0 || dot == std::string_view::npos ||
        name.size() - dot - 1 != stray_suffix_size)
        return false;
    const auto suffix = name.substr(dot + 1);
    return std::ranges::all_of(suffix, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

} // namespace

FileHandle open_replaced_file(const std::filesystem::path& path) {
    // No O_TRUNC here: the file is emptied only once it is known to be a regular file.
    // O_NONBLOCK keeps a planted pipe from blocking the open.
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || fchmod(fd, 0600) != 0 ||
        ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return nullptr;
    }
    FileHandle file(fdopen(fd, "wb"));
    if (!file)
        close(fd);
    return file;
}

bool finish_replaced_file(FileHandle file) {
    const bool written = std::ferror(file.get()) == 0;
    return std::fclose(file.release()) == 0 && written;
}

bool write_whole_file(const std::filesystem::path& path,
                      const std::function<bool(std::FILE*)>& write) {
    // rename() would replace a link or an empty folder at the name; neither is ours to replace.
    struct stat existing {};
    if (lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return false;
    std::string temporary =
        (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    FileHandle file(fdopen(fd, "wb"));
    if (!file)
        close(fd);
    // On the disk before the rename, so that a power cut cannot leave the name on an empty file.
    const auto durable = [](std::FILE* written) {
        return std::fflush(written) == 0 && fsync(fileno(written)) == 0;
    };
    const bool written = file && write(file.get()) && durable(file.get()) &&
                         finish_replaced_file(std::move(file)) &&
                         std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written)
        unlink(temporary.c_str());
    return written;
}

void remove_stray_replacements(const std::filesystem::path& directory, std::chrono::seconds age) {
    namespace fs = std::filesystem;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code failed;
        if (!is_stray_name(entry->path().filename().string()) || entry->is_symlink(failed) ||
            !entry->is_regular_file(failed))
            continue;
        const auto written = entry->last_write_time(failed);
        if (!failed && now - written > age)
            fs::remove(entry->path(), failed);
    }
}

} // namespace scrivlet
