/*
 * Builds window `main` around a WebKit view that loads the page at once, shown or not. The view is
 * kept to the page's origin, with new windows refused. Showing and hiding restore state the window
 * manager would lose: the position at the last hide, keep-above, and on X11 the previously active
 * window's XID, which hide_application uses to hand the focus back. Closing and Ctrl+Q both call
 * the quit callback, except that closing only hides while minimize-to-tray is on, which is the
 * default.
 */
#include "shell/main_window.hpp"

#include "common/app_identity.hpp"
#include "shell/schemes.hpp"

#include <gdk/gdkx.h>
#include <string_view>

namespace scrivlet {
namespace {

constexpr int initial_width = 1280;
constexpr int initial_height = 780;
// The smallest size the user can shrink the window to, applied through the geometry hints below.
constexpr int minimum_width = 360;
constexpr int minimum_height = 240;

#ifdef NDEBUG
// The web view's developer tools exist only in builds without NDEBUG.
constexpr bool developer_extras = false;
#else
constexpr bool developer_extras = true;
#endif

bool is_x11(GtkWidget* widget) {
    return GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget));
}

// Present and focus requests carry the X server's current time; without a realized GdkWindow or
// off X11 they carry GDK_CURRENT_TIME instead.
guint32 server_time(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    return window && is_x11(widget) ? gdk_x11_get_server_time(window) : GDK_CURRENT_TIME;
}

} // namespace

MainWindow::MainWindow(WebKitWebContext* context, WebKitUserContentManager* content, bool shown,
                       std::function<void()> quit)
    : m_window(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      m_view(WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                          "user-content-manager", content, nullptr))),
      m_quit(std::move(quit)), m_delete_signal(m_window, "delete-event", &on_delete, this),
      m_key_signal(m_window, "key-press-event", &on_key_press, this),
      m_policy_signal(m_view, "decide-policy", &on_decide_policy, this) {
    gtk_widget_set_name(m_window, "main");
    gtk_window_set_title(GTK_WINDOW(m_window), std::string(product_name).c_str());
    gtk_window_set_default_size(GTK_WINDOW(m_window), initial_width, initial_height);
    GdkGeometry limits{};
    limits.min_width = minimum_width;
    limits.min_height = minimum_height;
    gtk_window_set_geometry_hints(GTK_WINDOW(m_window), nullptr, &limits, GDK_HINT_MIN_SIZE);

    WebKitSettings* settings = webkit_web_view_get_settings(m_view);
    webkit_settings_set_enable_developer_extras(settings, developer_extras);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    // One page of lists and text needs no GPU compositing; without it the web process holds
    // no GL context, which in software GL also means no shader compilation after start.
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

    gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_view));
    // The load starts before the early return, so a window that starts hidden still runs its page.
    webkit_web_view_load_uri(m_view, std::string(page_url).c_str());
    gtk_widget_show(GTK_WIDGET(m_view));
    if (!shown)
        return;
    // Read before showing, while the other program's window is still the active one.
    remember_previous_active_window();
    gtk_widget_show(m_window);
    gtk_window_present(GTK_WINDOW(m_window));
}

MainWindow::~MainWindow() {
    m_policy_signal.disconnect();
    m_key_signal.disconnect();
    m_delete_signal.disconnect();
    gtk_widget_destroy(m_window);
}

// Answers true without checking the outcome, as set_always_on_top, hide and hide_application also
// do.
bool MainWindow::resize(int width, int height) {
    gtk_window_resize(GTK_WINDOW(m_window), width, height);
    return true;
}

bool MainWindow::set_always_on_top(bool on_top) {
    m_on_top = on_top;
    gtk_window_set_keep_above(GTK_WINDOW(m_window), on_top);
    return true;
}

void MainWindow::show_and_focus() {
    // Also when shown behind another window: the focus goes back to that one.
    remember_previous_active_window();
    if (!gtk_widget_get_visible(m_window)) {
        // Only a hidden window is moved, and only once hide() has recorded a position; the first
        // show leaves placement to the window manager.
        if (m_position)
            gtk_window_move(GTK_WINDOW(m_window), m_position->first, m_position->second);
    }
    gtk_widget_show(m_window);
    // The window manager drops the state of a withdrawn window.
    gtk_window_set_keep_above(GTK_WINDOW(m_window), m_on_top);
    gtk_window_present_with_time(GTK_WINDOW(m_window), server_time(m_window));
}

bool MainWindow::hide() {
    // The position is taken only while visible, so hiding an already hidden window keeps the
    // earlier position.
    if (gtk_widget_get_visible(m_window)) {
        int x = 0;
        int y = 0;
        gtk_window_get_position(GTK_WINDOW(m_window), &x, &y);
        m_position.emplace(x, y);
    }
    gtk_widget_hide(m_window);
    return true;
}

bool MainWindow::hide_application() {
    // With no window recorded, or off X11, there is nothing to hand the focus to; it still answers
    // true.
    if (m_previous_active == 0 || !is_x11(m_window))
        return true;
    GdkDisplay* display = gtk_widget_get_display(m_window);
    // Gone by now is fine: the window manager then picks the next window itself.
    GObjectPtr<GdkWindow> previous(
        gdk_x11_window_foreign_new_for_display(display, m_previous_active));
    if (previous)
        gdk_window_focus(previous.get(), server_time(m_window));
    return true;
}

bool MainWindow::is_visible() const {
    return gtk_widget_get_visible(m_window);
}

void MainWindow::remember_previous_active_window() {
    if (!is_x11(m_window))
        return;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GObjectPtr<GdkWindow> active(gdk_screen_get_active_window(gtk_widget_get_screen(m_window)));
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (active && active.get() != gtk_widget_get_window(m_window))
        m_previous_active = gdk_x11_window_get_xid(active.get());
}

// Returning TRUE in both branches stops GTK's default handler, so closing never destroys the
// window.
gboolean MainWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
    auto& window = *static_cast<MainWindow*>(self);
    // Quitting hides the window too, and lets the page save first.
    if (window.m_minimize_to_tray)
        window.hide();
    else
        window.m_quit();
    return TRUE;
}

gboolean MainWindow::on_key_press(GtkWidget*, GdkEventKey* event, gpointer self) {
    // Ctrl+Q stands in for the application menu's Quit; other keys reach the web view.
    const auto modifiers = event->state & gtk_accelerator_get_default_mod_mask();
    // The default mask drops Num Lock and Caps Lock, and lowering the keyval lets Caps Lock pass;
    // Shift stays in the mask, so Ctrl+Shift+Q is not taken.
    if (modifiers != GDK_CONTROL_MASK || gdk_keyval_to_lower(event->keyval) != GDK_KEY_q)
        return FALSE;
    static_cast<MainWindow*>(self)->m_quit();
    return TRUE;
}

gboolean MainWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    // Other decision types, such as responses, get WebKit's default handling.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return FALSE;
    // Frames too: nothing outside the page's own origin is ever loaded.
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // A plain prefix test against page_origin; a request with no URI is ignored.
    if (uri && std::string_view(uri).starts_with(page_origin))
        return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

} // namespace scrivlet
