// The baseline for the shell's memory figure: a bare WebKitGTK window showing one line of
// text, with nothing of Scrivlet in it. What Scrivlet does only because of the machine
// (the web-process sandbox where bubblewrap works) is done here too, so that the gap
// between the two is Scrivlet's own. With --like-scrivlet it also takes the rendering
// setting Scrivlet chose (no GPU compositing), for a like-for-like figure.
#include "shell/web_context.hpp"

#include <cstring>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    const bool like_scrivlet = argc > 1 && std::strcmp(argv[1], "--like-scrivlet") == 0;
    WebKitWebContext* context = webkit_web_context_get_default();
    if (scrivlet::web_sandbox_available())
        webkit_web_context_set_sandbox_enabled(context, TRUE);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 780);
    GtkWidget* view = webkit_web_view_new_with_context(context);
    if (like_scrivlet)
        webkit_settings_set_hardware_acceleration_policy(
            webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
            WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    gtk_container_add(GTK_CONTAINER(window), view);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<p>Opening Scrivlet…</p>", nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
