#include "shell/web_context.hpp"

#include "common/app_identity.hpp"
#include "shell/schemes.hpp"

#include <string>

namespace scrivlet {
namespace {

constexpr double memory_poll_interval_s = 300;

} // namespace

// Asked by starting it once: a web process that cannot start would leave the window blank.
bool web_sandbox_available() {
    const char* argv[] = {"bwrap", "--ro-bind", "/", "/", "--unshare-all", "true", nullptr};
    gint status = 0;
    return g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr,
                        static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                                 G_SPAWN_STDERR_TO_DEV_NULL),
                        nullptr, nullptr, nullptr, nullptr, &status, nullptr) &&
           g_spawn_check_wait_status(status, nullptr);
}

GObjectPtr<WebKitWebContext> create_web_context(const std::filesystem::path& data_dir,
                                                const platform::Paths& paths) {
    const auto cache_dir =
        std::filesystem::path(g_get_user_cache_dir()) / std::string(app_identifier);
    GObjectPtr<WebKitWebsiteDataManager> data_manager(WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data_dir.c_str(),
                     "base-cache-directory", cache_dir.c_str(), nullptr)));
    // The web process measures its memory by reading all of /proc/self/smaps, which is
    // costly for an idle page. The window's page is one small app: it is measured seldom.
    WebKitMemoryPressureSettings* memory = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_poll_interval(memory, memory_poll_interval_s);
    GObjectPtr<WebKitWebContext> context(WEBKIT_WEB_CONTEXT(
        g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data_manager.get(),
                     "memory-pressure-settings", memory, nullptr)));
    webkit_memory_pressure_settings_free(memory);
    if (web_sandbox_available())
        webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
    register_schemes(context.get(), paths);
    return context;
}

} // namespace scrivlet
