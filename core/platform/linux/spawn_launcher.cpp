#include "platform/linux/spawn_launcher.hpp"

#include "common/glib_handle.hpp"
#include "platform/linux/private_call.hpp"

#include <cstdlib>
#include <gio/gio.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet::platform {

namespace {

// Long enough for a program to reject its arguments, short enough to keep the window alive.
constexpr std::chrono::milliseconds watch_time{1000};
// xdg-settings and its kind answer within milliseconds; this only bounds a hung one.
constexpr std::chrono::milliseconds output_deadline{3000};

// Runs in the child before its program: the session's umask and core limit come back.
void restore_inherited(gpointer data) {
    const auto* inherited = static_cast<const Inherited*>(data);
    umask(inherited->umask);
    setrlimit(RLIMIT_CORE, &inherited->core_limit);
}

// Standard output never reaches the caller's own: scrivlet-command answers there.
GObjectPtr<GSubprocess> spawn(const std::vector<std::string>& argv, GSubprocessFlags flags,
                              const std::optional<Inherited>& inherited) {
    if (argv.empty())
        return nullptr;
    std::vector<const gchar*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(argument.c_str());
    arguments.push_back(nullptr);
    GObjectPtr<GSubprocessLauncher> launcher(g_subprocess_launcher_new(flags));
    if (inherited)
        g_subprocess_launcher_set_child_setup(launcher.get(), &restore_inherited,
                                              const_cast<Inherited*>(&*inherited), nullptr);
    return GObjectPtr<GSubprocess>(
        g_subprocess_launcher_spawnv(launcher.get(), arguments.data(), nullptr));
}

} // namespace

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
    return g_spawn_async(nullptr, arguments.data(), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL,
                         m_inherited ? &restore_inherited : nullptr,
                         m_inherited ? const_cast<Inherited*>(&*m_inherited) : nullptr, nullptr,
                         nullptr);
}

namespace {

// One watched program: its wait ends at its exit or, cancelled, at the end of the watch.
struct Watch {
    GObjectPtr<GSubprocess> process;
    GObjectPtr<GCancellable> cancellable;
    Watched watched;
    guint deadline = 0;
};

} // namespace

bool SpawnLauncher::start_watched(const std::vector<std::string>& argv, Watched watched) const {
    auto process = spawn(argv, G_SUBPROCESS_FLAGS_STDOUT_SILENCE, m_inherited);
    if (!process)
        return false;
    auto* watch = new Watch{std::move(process), GObjectPtr<GCancellable>(g_cancellable_new()),
                            std::move(watched)};
    watch->deadline = g_timeout_add(
        static_cast<guint>(watch_time.count()),
        [](gpointer data) -> gboolean {
            auto* ending = static_cast<Watch*>(data);
            ending->deadline = 0;
            g_cancellable_cancel(ending->cancellable.get());
            return G_SOURCE_REMOVE;
        },
        watch);
    g_subprocess_wait_async(
        watch->process.get(), watch->cancellable.get(),
        [](GObject*, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<Watch> ended(static_cast<Watch*>(data));
            if (ended->deadline != 0)
                g_source_remove(ended->deadline);
            // Cancelled at the deadline: the program still runs.
            const bool exited = g_subprocess_wait_finish(ended->process.get(), result, nullptr);
            ended->watched(exited && !g_subprocess_get_successful(ended->process.get())
                               ? StartOutcome::failed_at_once
                               : StartOutcome::running);
        },
        watch);
    return true;
}

std::optional<std::string> SpawnLauncher::output_of(const std::vector<std::string>& argv) const {
    const auto process = spawn(
        argv, GSubprocessFlags(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE),
        m_inherited);
    if (!process)
        return std::nullopt;
    PrivateCall call(output_deadline);
    g_subprocess_communicate_async(process.get(), nullptr, call.cancellable(), &PrivateCall::done,
                                   &call);
    GBytes* raw_output = nullptr;
    const bool finished =
        g_subprocess_communicate_finish(process.get(), call.wait(), &raw_output, nullptr, nullptr);
    const GBytesPtr output(raw_output);
    if (!finished) {
        g_subprocess_force_exit(process.get());
        return std::nullopt;
    }
    if (!g_subprocess_get_successful(process.get()) || !output)
        return std::nullopt;
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(output.get(), &size));
    return std::string(data ? data : "", size);
}

} // namespace scrivlet::platform
