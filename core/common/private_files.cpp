/*
 * Creates or tightens the user's private folders and files. Each function opens the path and hands
 * the descriptor to tighten, so the mode check and the change act on the same object.
 */
#include "common/private_files.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {
namespace {

constexpr mode_t group_and_others = 077;

// Leaves the mode alone when no group or other bit is set, so a stricter 0400 stays; otherwise it
// sets exactly `mode`.
bool tighten(int fd, mode_t mode) {
    struct stat status {};
    return fstat(fd, &status) == 0 &&
           ((status.st_mode & group_and_others) == 0 || fchmod(fd, mode) == 0);
}

} // namespace

bool make_private_directory(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory.parent_path(), error);
    if (error || (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST))
        return false;
    // O_DIRECTORY makes a non-folder already at the name fail here rather than get tightened.
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tightened = tighten(fd, 0700);
    close(fd);
    return tightened;
}

bool make_private_file(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool tightened = tighten(fd, 0600);
    close(fd);
    return tightened;
}

bool tighten_if_present(const std::filesystem::path& file) {
    // O_NONBLOCK keeps a FIFO at the name from blocking the open; a missing file counts as
    // success.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool tightened = tighten(fd, 0600);
    close(fd);
    return tightened;
}

} // namespace scrivlet
