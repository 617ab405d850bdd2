#include "platform/linux/spawn_launcher.hpp"

#include <cstdlib>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet::platform {

std::optional<std::filesystem::path> SpawnLauncher::find_program(std::string_view name) const {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    std::string_view folders = path;
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // A relative entry would make the answer depend on the working folder.
        if (!folder.starts_with('/'))
            continue;
        const auto candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

bool SpawnLauncher::start_detached(const std::vector<std::string>& argv) const {
    if (argv.empty())
        return false;
    std::vector<gchar*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<gchar*>(argument.c_str()));
    arguments.push_back(nullptr);
    // Standard input is /dev/null by default; standard output goes there too, so that a
    // chatty program cannot write into the answer of scrivlet-command.
    const auto restore = [](gpointer data) {
        const auto* inherited = static_cast<const Inherited*>(data);
        umask(inherited->umask);
        setrlimit(RLIMIT_CORE, &inherited->core_limit);
    };
    return g_spawn_async(nullptr, arguments.data(), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL,
                         m_inherited ? GSpawnChildSetupFunc(restore) : nullptr,
                         m_inherited ? const_cast<Inherited*>(&*m_inherited) : nullptr, nullptr,
                         nullptr);
}

} // namespace scrivlet::platform
