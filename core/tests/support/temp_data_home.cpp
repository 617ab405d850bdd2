/*
 * Gives each test a unique temporary folder and points XDG_DATA_HOME at it for the object's
 * lifetime, deleting the folder on destruction. sample_clip builds a fixed text clip whose three
 * timestamps are equal.
 */
#include "support/temp_data_home.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace scrivlet::test {

TempDataHome::TempDataHome() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "scrivlet-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_root = pattern;
    // The overwrite flag replaces any value already set. The destructor unsets the variable rather
    // than restoring an earlier value.
    setenv("XDG_DATA_HOME", m_root.c_str(), 1);
}

TempDataHome::~TempDataHome() {
    unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

Clip sample_clip(std::string id) {
    Clip clip;
    clip.id = std::move(id);
    clip.title = "Hello";
    clip.raw_content = "Hello world";
    clip.normalized_content = "hello world";
    clip.content_type = "text";
    clip.created_at = "2024-05-01T09:30:00.000Z";
    clip.updated_at = "2024-05-01T09:30:00.000Z";
    clip.last_copied_at = "2024-05-01T09:30:00.000Z";
    return clip;
}

} // namespace scrivlet::test
