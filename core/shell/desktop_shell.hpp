#pragma once

#include "commands/command_context.hpp"
#include "commands/history_prefetch.hpp"
#include "commands/image_table.hpp"
#include "commands/shortcut_control.hpp"
#include "common/glib_handle.hpp"
#include "common/result.hpp"
#include "platform/linux/libsecret_store.hpp"
#include "platform/linux/spawn_launcher.hpp"
#include "platform/linux/xdg_autostart.hpp"
#include "platform/linux/xdg_paths.hpp"
#include "platform/linux/xtest_keystroke.hpp"
#include "shell/bridge.hpp"
#include "shell/call_router.hpp"
#include "shell/clipboard.hpp"
#include "shell/expiry_timer.hpp"
#include "shell/main_window.hpp"
#include "shell/paste_into_previous.hpp"
#include "shell/removal_fold.hpp"
#include "shell/shell_services.hpp"
#include "shell/tray.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace scrivlet {

// The running Scrivlet: services, command dispatcher, window `main` with its page, tray
// and global shortcuts, for as long as the process serves the session.
class DesktopShell {
  public:
    // `end_loop` ends the event loop; the shell calls it once the page has saved. A failure
    // is the line for standard error.
    // `inherited` is what the programs started for the user get back of the session.
    static Result<std::unique_ptr<DesktopShell>> create(platform::Inherited inherited, bool shown,
                                                        std::function<void()> end_loop);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    WebKitWebView* web_view() const { return m_window.web_view(); }

    // What a launch asks of the running instance.
    void show() { m_window.show_and_focus(); }
    // Sends a global shortcut's event, once the page listens.
    void toggle(std::string_view event) { m_bridge.emit_when_heard(event); }
    // Hides the window, lets the page finish its pending saves (a second at most), then
    // ends the loop.
    void quit();

  private:
    DesktopShell(platform::Inherited inherited, const std::filesystem::path& web_data_dir,
                 bool shown, std::function<void()> end_loop);
    void on_tray_item(std::string_view id);
    void end_loop_once();

    std::function<void()> m_end_loop;
    const platform::XdgPaths m_paths;
    const platform::SpawnLauncher m_launcher;
    platform::LibsecretStore m_secrets;
    ImageTable m_images;
    std::unique_ptr<Clipboard> m_clipboard;
    CommandContext m_context;
    HistoryPrefetch m_history;
    GObjectPtr<WebKitWebContext> m_web_context;
    Bridge m_bridge;
    MainWindow m_window;
    platform::XTestKeystroke m_keystroke;
    PasteIntoPrevious m_paste;
    ShellServices m_services;
    ExpiryTimer m_expiry;
    RemovalFold m_removal_fold;
    CallRouter m_router;
    std::unique_ptr<Tray> m_tray;
    std::unique_ptr<ShortcutControl> m_shortcuts;
    const platform::XdgAutostart m_login_start;
    guint m_quit_deadline = 0;
    bool m_quitting = false;
};

} // namespace scrivlet
