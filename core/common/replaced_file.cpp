#include "common/replaced_file.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {

FileHandle open_replaced_file(const std::filesystem::path& path) {
    // No O_TRUNC here: the file is emptied only once it is known to be a regular file.
    // O_NONBLOCK keeps a planted pipe from blocking the open.
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ftruncate(fd, 0) != 0 ||
        fcntl(fd, F_SETFL, 0) != 0) {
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
    FileHandle file(fchmod(fd, 0644) == 0 ? fdopen(fd, "wb") : nullptr);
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

} // namespace scrivlet
