/*
 * Turns start at login on and off through a desktop entry in the user's autostart folder.
 * enabled() reports true when the file exists, unless it parses and sets Hidden to true.
 * set_enabled(true) rebuilds the entry from the launcher entry's text: it keeps only the main
 * group, drops Actions and TryExec, and sets Exec to the quoted program with --hidden.
 * set_enabled(false) deletes the file.
 */
#include "platform/linux/xdg_autostart.hpp"

#include "common/app_identity.hpp"
#include "common/glib_handle.hpp"
#include "common/replaced_file.hpp"
#include "platform/linux/xdg_paths.hpp"

#include <glib.h>

namespace scrivlet::platform {
namespace {

using KeyFilePtr = std::unique_ptr<GKeyFile, FreeWith<g_key_file_free>>;

constexpr const char* main_group = "Desktop Entry";

std::optional<std::filesystem::path> entry_path() {
    const auto config = config_home();
    if (!config)
        return std::nullopt;
    return *config / "autostart" / (std::string(app_identifier) + ".desktop");
}

// One argument of an Exec line, quoted as desktop entries require: in double quotes, with
// the shell's special characters escaped and a field code's percent sign doubled.
std::string quoted_argument(const std::string& argument) {
    // For a"b%c the result is "a\"b%%c": the quote is escaped and the percent sign doubled.
    std::string out = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        out += c;
        if (c == '%')
            out += '%';
    }
    return out + '"';
}

} // namespace

Result<bool> XdgAutostart::enabled() const {
    const auto path = entry_path();
    if (!path)
        return Failure{"Unable to find the autostart folder (set HOME or XDG_CONFIG_HOME)"};
    std::error_code error;
    // An error while checking also reads as no entry.
    if (!std::filesystem::exists(*path, error))
        return false;
    const KeyFilePtr entry(g_key_file_new());
    // A file that exists but cannot be parsed still counts as enabled.
    if (!g_key_file_load_from_file(entry.get(), path->c_str(), G_KEY_FILE_NONE, nullptr))
        return true;
    // A key that is missing or not a boolean reads as false.
    return !g_key_file_get_boolean(entry.get(), main_group, "Hidden", nullptr);
}

Result<void> XdgAutostart::set_enabled(bool enabled) const {
    const auto path = entry_path();
    if (!path)
        return Failure{"Unable to find the autostart folder (set HOME or XDG_CONFIG_HOME)"};
    std::error_code error;
    if (!enabled) {
        // Removing a file that is already gone raises no error, so disabling twice succeeds.
        std::filesystem::remove(*path, error);
        if (error)
            return Failure{"Unable to remove " + path->string() + ": " + error.message()};
        return {};
    }
    // The launcher entry's name, icon and window class, without its actions.
    const KeyFilePtr entry(g_key_file_new());
    if (!g_key_file_load_from_data(entry.get(), m_launcher_entry.data(), m_launcher_entry.size(),
                                   G_KEY_FILE_KEEP_TRANSLATIONS, nullptr))
        return Failure{"Unable to read Scrivlet's launcher entry"};
    gsize count = 0;
    const std::unique_ptr<gchar*, FreeWith<g_strfreev>> groups(
        g_key_file_get_groups(entry.get(), &count));
    // Groups such as the actions' own are dropped, and the main group is kept.
    for (gsize i = 0; i < count; ++i)
        if (std::string_view(groups.get()[i]) != main_group)
            g_key_file_remove_group(entry.get(), groups.get()[i], nullptr);
    g_key_file_remove_key(entry.get(), main_group, "Actions", nullptr);
    g_key_file_remove_key(entry.get(), main_group, "TryExec", nullptr);
    g_key_file_set_string(entry.get(), main_group, "Exec",
                          (quoted_argument(m_program.string()) + " --hidden").c_str());

    gsize length = 0;
    const GCharPtr text(g_key_file_to_data(entry.get(), &length, nullptr));
    // When the folder cannot be created, the error skips the write, and the failure names the
    // entry's path.
    std::filesystem::create_directories(path->parent_path(), error);
    const bool written = !error && write_whole_file(*path, [&](std::FILE* file) {
        return std::fwrite(text.get(), 1, length, file) == length;
    });
    if (!written)
        return Failure{"Unable to write " + path->string()};
    return {};
}

} // namespace scrivlet::platform
