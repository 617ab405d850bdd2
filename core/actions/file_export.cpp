/*
 * Checks an export's name and size, then writes the text to the Downloads folder with
 * open_replaced_file and finish_replaced_file and answers the path written. The check runs before
 * the folder is even looked up, so a refused export never touches the disk.
 */
#include "actions/file_export.hpp"

#include "common/replaced_file.hpp"
#include "store/limits.hpp"

#include <algorithm>
#include <array>

namespace scrivlet {
namespace {

constexpr std::size_t max_filename_bytes = 180;

bool is_acceptable_export(std::string_view filename, std::string_view content) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    };
    constexpr std::array<std::string_view, 3> extensions = {".json", ".txt", ".sh"};
    // For example "notes.txt" passes, while "my notes.txt" fails on the blank, "a/b.txt" on the
    // slash and "notes.md" on its extension.
    return !filename.empty() && filename.size() <= max_filename_bytes &&
           std::ranges::all_of(filename, allowed) &&
           std::ranges::any_of(extensions,
                               [&](std::string_view end) { return filename.ends_with(end); }) &&
           content.size() <= max_content_bytes;
}

} // namespace

Result<std::string> save_local_text_file(const platform::Paths& paths, const std::string& filename,
                                         const std::string& content) {
    if (!is_acceptable_export(filename, content))
        return Failure{"Scrivlet refused an invalid file export"};
    const auto downloads = paths.downloads_dir();
    if (!downloads)
        return Failure{"Unable to access the Downloads folder"};
    // The characters allowed exclude "/", and "." or ".." cannot end in an extension, so
    // the file is always directly in Downloads.
    const auto path = *downloads / filename;
    FileHandle file = open_replaced_file(path);
    // A failed open, a short write and a failed finish all answer the same failure; the path is
    // answered only once finish_replaced_file succeeds.
    if (!file || std::fwrite(content.data(), 1, content.size(), file.get()) != content.size() ||
        !finish_replaced_file(std::move(file)))
        return Failure{"Unable to save the file in Downloads"};
    return path.string();
}

} // namespace scrivlet
