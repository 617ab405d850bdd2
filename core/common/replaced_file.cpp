#include "common/replaced_file.hpp"

#include <fcntl.h>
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

} // namespace scrivlet
