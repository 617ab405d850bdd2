#pragma once

#include "commands/window_control.hpp"
#include "common/glib_handle.hpp"

#include <functional>
#include <gtk/gtk.h>
#include <optional>
#include <utility>
#include <webkit2/webkit2.h>

namespace scrivlet {

// Window `main`: a GTK window holding the web view that shows the embedded page. Closing
// it only hides it, so the page lives as long as the process, unless the user has chosen
// that closing quits.
class MainWindow final : public WindowControl {
  public:
    // The page loads whether or not the window is `shown` at first.
    MainWindow(WebKitWebContext* context, WebKitUserContentManager* content, bool shown,
               std::function<void()> quit);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    WebKitWebView* web_view() const { return m_view; }

    bool resize(int width, int height) override;
    bool set_always_on_top(bool on_top) override;
    void show_and_focus() override;
    bool hide() override;
    bool hide_application() override;
    bool is_visible() const override;
    // The X window that was active before ours was last shown (0 for none, or off X11).
    unsigned long previous_active_window() const { return m_previous_active; }
    void set_minimize_to_tray(bool enabled) override { m_minimize_to_tray = enabled; }

  private:
    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer);
    void remember_previous_active_window();

    GtkWidget* m_window;
    WebKitWebView* m_view;
    std::function<void()> m_quit;
    SignalConnection m_delete_signal;
    SignalConnection m_key_signal;
    SignalConnection m_policy_signal;
    // The window manager places a shown window afresh; we put it back where it was.
    std::optional<std::pair<int, int>> m_position;
    bool m_on_top = false;
    bool m_minimize_to_tray = true;
    // The X window that was active before ours was shown, to hand the focus back to.
    unsigned long m_previous_active = 0;
};

} // namespace scrivlet
