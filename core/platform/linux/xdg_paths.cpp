#include "platform/linux/xdg_paths.hpp"

#include "common/app_identity.hpp"

#include <cstdlib>
#include <glib.h>
#include <pwd.h>
#include <unistd.h>

namespace scrivlet::platform {
namespace {

std::optional<std::filesystem::path> absolute_from_env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> home_dir() {
    if (auto home = absolute_from_env("HOME"))
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return std::filesystem::path(entry->pw_dir);
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> XdgPaths::app_data_dir() const {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    auto data_home = absolute_from_env("XDG_DATA_HOME");
    if (!data_home) {
        const auto home = home_dir();
        if (!home)
            return std::nullopt;
        data_home = *home / ".local" / "share";
    }
    return *data_home / app_identifier;
}

std::optional<std::filesystem::path> config_home() {
    if (auto config = absolute_from_env("XDG_CONFIG_HOME"))
        return config;
    const auto home = home_dir();
    if (!home)
        return std::nullopt;
    return *home / ".config";
}

std::optional<std::filesystem::path> XdgPaths::downloads_dir() const {
    // GLib keeps the first reading for the life of the process; the user may have moved
    // the folder since. Strings it handed out before stay valid (it leaks changed ones).
    g_reload_user_special_dirs_cache();
    if (const char* named = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
        named && named[0] == '/')
        return std::filesystem::path(named);
    // Without user-dirs.dirs the folder most desktops make is still the one users know.
    const auto home = home_dir();
    if (!home)
        return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_directory(*home / "Downloads", error))
        return std::nullopt;
    return *home / "Downloads";
}

} // namespace scrivlet::platform
