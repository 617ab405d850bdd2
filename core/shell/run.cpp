#include "shell/run.hpp"

#include "commands/history_prefetch.hpp"
#include "common/app_identity.hpp"
#include "common/replaced_file.hpp"
#include "platform/linux/libsecret_store.hpp"
#include "platform/linux/spawn_launcher.hpp"
#include "platform/linux/xdg_paths.hpp"
#include "shell/bridge.hpp"
#include "shell/call_router.hpp"
#include "shell/clipboard_service.hpp"
#include "shell/global_shortcuts.hpp"
#include "shell/main_window.hpp"
#include "shell/private_process.hpp"
#include "shell/shell_services.hpp"
#include "shell/tray.hpp"
#include "shell/web_context.hpp"
#include "store/data_dirs.hpp"

#include <iostream>
#include <malloc.h>

namespace scrivlet {
namespace {

// Setting the trim threshold keeps large blocks mapped on their own, so that the memory used
// to build a long history's answer goes back to the system when freed, also on the thread
// that reads it ahead.
constexpr int trim_threshold_bytes = 1 << 20;

// An image save cut short by a crash leaves a stray file beside the images; no save takes
// an hour, so an older one is no other process's save under way.
constexpr std::chrono::hours stray_save_age{1};

// Swept once the main loop is idle, off the way to the history being listed; the paths
// outlive the loop.
void sweep_stray_image_saves(const platform::Paths& paths) {
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer data) -> gboolean {
            if (const auto images =
                    prepare_image_data_dir(*static_cast<const platform::Paths*>(data)))
                remove_stray_replacements(images.value(), stray_save_age);
            return G_SOURCE_REMOVE;
        },
        const_cast<platform::Paths*>(&paths), nullptr);
}

void set_default_icon() {
    GObjectPtr<GdkPixbuf> icon(gdk_pixbuf_new_from_resource(icon_resource, nullptr));
    if (icon)
        gtk_window_set_default_icon(icon.get());
}

} // namespace

int run(int argc, char** argv, const ViewHook& hook) {
    mallopt(M_TRIM_THRESHOLD, trim_threshold_bytes);
    const platform::SpawnLauncher launcher(make_process_private());
    gtk_init(&argc, &argv);
    g_set_application_name(std::string(product_name).c_str());

    const platform::XdgPaths paths;
    platform::LibsecretStore secrets;
    ImageTable images;
    ClipboardService clipboard;
    CommandContext context{
        .paths = paths, .images = images, .launcher = launcher, .secrets = secrets};

    const auto app_dir = paths.app_data_dir();
    if (!app_dir) {
        std::cerr << "error while building Scrivlet: the application data folder is unknown "
                     "(set HOME or XDG_DATA_HOME)\n";
        return 1;
    }
    // Private before WebKit writes the page's storage there; one that cannot be made is
    // reported by the first command that needs the folder.
    const auto web_data_dir = prepare_web_data_dir(paths);
    HistoryPrefetch history(paths);
    sweep_stray_image_saves(paths);
    set_default_icon();
    const auto web_context =
        create_web_context(web_data_dir ? web_data_dir.value() : *app_dir / "webview", paths);

    Bridge bridge;
    MainWindow window(web_context.get(), bridge.content_manager(), &gtk_main_quit);
    context.window = &window;
    clipboard.on_change([&] { bridge.emit("scrivlet://clipboard-changed"); });
    ShellServices services(clipboard, images, window);
    ExpiryTimer expiry(paths, [&] { bridge.emit("scrivlet://clips-expired"); });
    CallRouter router(services, history, expiry, context);
    bridge.attach(window.web_view(),
                  [&router](std::string_view name, const nlohmann::json& args, BridgeReply reply) {
                      router.route(name, args, reply);
                  });

    auto tray = Tray::create([&](std::string_view id) {
        if (id == "open" || id == "settings")
            window.show_and_focus();
        if (id == "pause")
            bridge.emit("scrivlet://toggle-monitoring");
        else if (id == "clear")
            bridge.emit("scrivlet://clear-history");
        else if (id == "settings")
            bridge.emit("scrivlet://open-settings");
        else if (id == "quit")
            gtk_main_quit();
    });
    if (!tray) {
        std::cerr << "error while running Scrivlet: the tray could not be set up: " << tray.error()
                  << '\n';
        return 1;
    }
    const GlobalShortcuts shortcuts([&](std::string_view event) { bridge.emit(event); });

    if (hook)
        hook(window.web_view());
    gtk_main();
    return 0;
}

} // namespace scrivlet
