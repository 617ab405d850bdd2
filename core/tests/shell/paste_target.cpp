// A text field of another application, for the paste to arrive in. It prints one line for
// each key press it gets ("key ctrl+shift+v") and one for each change of its text
// ("text …"). GTK's own --class and --name options set its WM_CLASS.
#include <cstdio>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <string>

namespace {

gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer) {
    std::string chord;
    const auto state = event->state & gtk_accelerator_get_default_mod_mask();
    if (state & GDK_CONTROL_MASK)
        chord += "ctrl+";
    if (state & GDK_SHIFT_MASK)
        chord += "shift+";
    if (state & GDK_MOD1_MASK)
        chord += "alt+";
    chord += gdk_keyval_name(gdk_keyval_to_lower(event->keyval));
    std::printf("key %s\n", chord.c_str());
    std::fflush(stdout);
    return FALSE;
}

void on_changed(GtkEditable* field, gpointer) {
    std::printf("text %s\n", gtk_entry_get_text(GTK_ENTRY(field)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Paste target");
    gtk_window_set_default_size(GTK_WINDOW(window), 300, 60);
    GtkWidget* field = gtk_entry_new();
    gtk_container_add(GTK_CONTAINER(window), field);
    g_signal_connect(window, "key-press-event", G_CALLBACK(on_key), nullptr);
    g_signal_connect(field, "changed", G_CALLBACK(on_changed), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    std::printf("window %lu\n", gdk_x11_window_get_xid(gtk_widget_get_window(window)));
    std::fflush(stdout);
    gtk_main();
}
