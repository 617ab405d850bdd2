// Owns the clipboard the way a password manager does: text and a PNG image, plus the
// x-kde-passwordManagerHint target. Usage: secret_clipboard_owner HINT TEXT PNG, where
// HINT is the hint's value, or "unreadable" for a hint target that never gives data.
#include <gtk/gtk.h>
#include <string>
#include <string_view>

namespace {

struct Offer {
    std::string hint;
    std::string text;
    GdkPixbuf* image;
};

void provide(GtkClipboard*, GtkSelectionData* data, guint info, gpointer raw) {
    const auto& offer = *static_cast<Offer*>(raw);
    if (info == 0)
        gtk_selection_data_set_text(data, offer.text.c_str(), -1);
    else if (info == 1)
        gtk_selection_data_set_pixbuf(data, offer.image);
    else if (offer.hint != "unreadable")
        gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                               reinterpret_cast<const guchar*>(offer.hint.data()),
                               static_cast<gint>(offer.hint.size()));
}

} // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 4)
        return 2;
    Offer offer{argv[1], argv[2], gdk_pixbuf_new_from_file(argv[3], nullptr)};
    GtkTargetEntry targets[] = {
        {const_cast<char*>("UTF8_STRING"), 0, 0},
        {const_cast<char*>("image/png"), 0, 1},
        {const_cast<char*>("x-kde-passwordManagerHint"), 0, 2},
    };
    gtk_clipboard_set_with_data(
        gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), targets, 3, &provide,
        [](GtkClipboard*, gpointer) { gtk_main_quit(); }, &offer);
    gtk_main();
    return 0;
}
