#include "shell/desktop_shell.hpp"

#include "commands/shortcut_keys.hpp"
#include "common/replaced_file.hpp"
#include "shell/display_backend.hpp"
#include "shell/global_shortcuts.hpp"
#include "shell/open_clipboard.hpp"
#include "shell/portal_shortcuts.hpp"
#include "shell/tray_host.hpp"
#include "shell/web_context.hpp"
#include "store/data_dirs.hpp"

#include <iostream>

namespace scrivlet {
namespace {

// An image save cut short by a crash leaves a stray file beside the images; no save takes
// an hour, so an older one is no other process's save under way.
constexpr std::chrono::hours stray_save_age{1};

// A page that does not answer within this time loses its pending saves, not the quit.
constexpr guint flush_deadline_ms = 1000;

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

// The launcher entry compiled into the program, from which the autostart entry is written.
std::string launcher_entry() {
    const GBytesPtr bytes(
        g_resources_lookup_data("/com/scrivlet/desktop/entry/com.scrivlet.desktop.desktop",
                                G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
    if (!bytes)
        return {};
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    return {data, size};
}

// The file this process runs, which the autostart entry starts again.
std::filesystem::path running_program() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

// Keys grabbed on an X11 display, else shortcuts bound through the desktop portal; where
// neither works, none (the keys are still kept for a session that allows them).
// `answered` tells when the desktop's portal has said which shortcuts it bound.
std::unique_ptr<ShortcutControl> start_shortcuts(const ShortcutKeys& keys, ShortcutHandler handler,
                                                 std::function<void()> answered) {
    if (global_shortcuts_available())
        return std::make_unique<GlobalShortcuts>(keys, std::move(handler));
    std::string reason = "there is no session bus";
    if (const GObjectPtr<GDBusConnection> bus{
            g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)}) {
        auto portal =
            PortalShortcuts::create(bus.get(), keys, std::move(handler), std::move(answered));
        if (portal)
            return std::move(portal.value());
        reason = portal.error();
    }
    std::cerr << "Unable to register the shortcuts: global shortcuts are not available in this "
                 "Wayland session ("
              << reason
              << "); bind `scrivlet --toggle clipboard` (or sticky, credentials) in the "
                 "desktop's keyboard settings"
              << std::endl;
    return nullptr;
}

} // namespace

Result<std::unique_ptr<DesktopShell>>
DesktopShell::create(platform::Inherited inherited, bool shown, std::function<void()> end_loop) {
    const platform::XdgPaths paths;
    const auto app_dir = paths.app_data_dir();
    if (!app_dir)
        return Failure{"error while building Scrivlet: the application data folder is unknown "
                       "(set HOME or XDG_DATA_HOME)"};
    // Private before WebKit writes the page's storage there; one that cannot be made is
    // reported by the first command that needs the folder.
    const auto web_data_dir = prepare_web_data_dir(paths);
    std::unique_ptr<DesktopShell> shell(
        new DesktopShell(inherited, web_data_dir ? web_data_dir.value() : *app_dir / "webview",
                         shown, std::move(end_loop)));
    auto tray = Tray::create([raw = shell.get()](std::string_view id) { raw->on_tray_item(id); });
    if (!tray)
        return Failure{"error while running Scrivlet: the tray could not be set up: " +
                       tray.error()};
    shell->m_tray = std::move(tray.value());
    // Without a panel to show the icon, the page tells the user how to come back.
    if (!tray_host_present())
        shell->m_bridge.emit_when_heard("scrivlet://tray-missing");
    auto keys = load_shortcut_keys(shell->m_paths);
    if (!keys)
        std::cerr << keys.error() << std::endl;
    shell->m_shortcuts = start_shortcuts(
        keys ? keys.value() : default_shortcut_keys(),
        [raw = shell.get()](std::string_view event) { raw->m_bridge.emit(event); },
        // The page asks again what the shell can do and which keys it holds.
        [raw = shell.get()] { raw->m_bridge.emit("scrivlet://shortcuts-changed"); });
    shell->m_context.shortcuts = shell->m_shortcuts.get();
    return shell;
}

DesktopShell::DesktopShell(platform::Inherited inherited, const std::filesystem::path& web_data_dir,
                           bool shown, std::function<void()> end_loop)
    : m_end_loop(std::move(end_loop)), m_launcher(inherited),
      m_clipboard(open_clipboard()), m_context{.paths = m_paths,
                                               .images = m_images,
                                               .window = nullptr,
                                               .launcher = m_launcher,
                                               .secrets = m_secrets,
                                               .fold_removals_later = true},
      m_history(m_paths), m_web_context(create_web_context(web_data_dir, m_paths)),
      m_window(m_web_context.get(), m_bridge.content_manager(), shown, [this] { quit(); }),
      m_paste(m_keystroke, *m_clipboard),
      m_services(*m_clipboard, m_images, m_window, m_paste, m_context),
      m_expiry(m_paths, [this] { m_bridge.emit("scrivlet://clips-expired"); }),
      m_removal_fold(m_paths), m_router(m_services, m_history, m_expiry, m_removal_fold, m_context),
      m_login_start(launcher_entry(), running_program()) {
    sweep_stray_image_saves(m_paths);
    m_context.window = &m_window;
    m_context.login_start = &m_login_start;
    m_clipboard->on_change([this] { m_bridge.emit("scrivlet://clipboard-changed"); });
    m_bridge.attach(m_window.web_view(),
                    [this](std::string_view name, const nlohmann::json& args, BridgeReply reply) {
                        m_router.route(name, args, reply);
                    });
}

DesktopShell::~DesktopShell() {
    if (m_quit_deadline != 0)
        g_source_remove(m_quit_deadline);
}

void DesktopShell::on_tray_item(std::string_view id) {
    if (id == "open" || id == "settings")
        m_window.show_and_focus();
    if (id == "pause")
        m_bridge.emit("scrivlet://toggle-monitoring");
    else if (id == "clear")
        m_bridge.emit("scrivlet://clear-history");
    else if (id == "settings")
        m_bridge.emit("scrivlet://open-settings");
    else if (id == "quit")
        quit();
}

void DesktopShell::quit() {
    if (m_quitting)
        return;
    m_quitting = true;
    m_window.hide();
    m_bridge.deliver("scrivlet://flush-saves", [this](int) { end_loop_once(); });
    m_quit_deadline = g_timeout_add(
        flush_deadline_ms,
        [](gpointer self) -> gboolean {
            auto& shell = *static_cast<DesktopShell*>(self);
            shell.m_quit_deadline = 0;
            shell.end_loop_once();
            return G_SOURCE_REMOVE;
        },
        this);
}

void DesktopShell::end_loop_once() {
    if (m_quit_deadline != 0) {
        g_source_remove(m_quit_deadline);
        m_quit_deadline = 0;
    }
    if (m_end_loop)
        std::exchange(m_end_loop, nullptr)();
}

} // namespace scrivlet
