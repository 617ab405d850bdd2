#include "shell/web_context.hpp"

#include "common/app_identity.hpp"
#include "shell/schemes.hpp"

#include <string>

namespace scrivlet {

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

GObjectPtr<WebKitWebContext> create_web_context(const std::filesystem::path& app_dir,
                                                const platform::Paths& paths) {
    const auto data_dir = app_dir / "webview";
    const auto cache_dir =
        std::filesystem::path(g_get_user_cache_dir()) / std::string(app_identifier);
    GObjectPtr<WebKitWebsiteDataManager> data_manager(WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data_dir.c_str(),
                     "base-cache-directory", cache_dir.c_str(), nullptr)));
    GObjectPtr<WebKitWebContext> context(
        webkit_web_context_new_with_website_data_manager(data_manager.get()));
    if (web_sandbox_available())
        webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
    register_schemes(context.get(), paths);
    return context;
}

} // namespace scrivlet
