/*
 * Puts Scrivlet's icon and a five-item menu on a StatusNotifier panel through
 * libayatana-appindicator. `create` builds the menu, tags each item with its id string, writes the
 * bundled icon to a file in the runtime folder, then creates and activates the indicator. A menu
 * click reaches `on_activate`, which passes the item's id to the handler. The destructor hides the
 * indicator before releasing it, then destroys the menu, so no item can call into a destroyed
 * tray.
 */
#include "shell/tray.hpp"

#include "common/app_identity.hpp"
#include "common/glib_handle.hpp"

#include <array>
#include <filesystem>
#include <libayatana-appindicator/app-indicator.h>
#include <string>
#include <utility>

namespace scrivlet {
namespace {

constexpr const char* tray_id = "scrivlet-tray";

constexpr std::array<std::pair<const char*, const char*>, 5> items{{
    {"open", "Open Scrivlet"},
    {"pause", "Pause Monitoring"},
    {"clear", "Clear Recent History"},
    {"settings", "Settings"},
    {"quit", "Quit"},
}};

// Indicators name their icon by file; the built-in one is written to the runtime folder.
Result<std::filesystem::path> write_icon_folder() {
    // For example "<runtime dir>/<app identifier>", a folder kept per user.
    const std::filesystem::path folder =
        std::filesystem::path(g_get_user_runtime_dir()) / std::string(app_identifier);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    GBytesPtr icon(g_resources_lookup_data(icon_resource, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
    gsize size = 0;
    const auto* data = static_cast<const gchar*>(g_bytes_get_data(icon.get(), &size));
    const auto file = folder / (std::string(tray_id) + ".png");
    // A failure to create the folder stops before anything is written. Either failure is reported
    // with the folder path.
    if (error || !g_file_set_contents(file.c_str(), data, static_cast<gssize>(size), nullptr))
        return Failure{"unable to write the tray icon to " + folder.string()};
    return folder;
}

} // namespace

struct Tray::Indicator {
    // The connection is held for as long as the indicator exists, for the reason given in
    // `create`.
    GObjectPtr<GDBusConnection> session_bus;
    GObjectPtr<AppIndicator> indicator;
};

Tray::Tray(Handler handler) : m_handler(std::move(handler)) {}

Tray::~Tray() {
    if (m_indicator)
        app_indicator_set_status(m_indicator->indicator.get(), APP_INDICATOR_STATUS_PASSIVE);
    // The indicator goes first, while the menu it was given still exists.
    m_indicator.reset();
    if (m_menu)
        gtk_widget_destroy(m_menu);
}

Result<std::unique_ptr<Tray>> Tray::create(Handler handler) {
    std::unique_ptr<Tray> tray(new Tray(std::move(handler)));
    tray->m_menu = gtk_menu_new();
    // Sinking the floating reference makes the tray the menu's owner. If `create` returns early,
    // the unique pointer runs the destructor, which destroys the menu.
    g_object_ref_sink(tray->m_menu);
    for (const auto& [id, label] : items) {
        GtkWidget* item = gtk_menu_item_new_with_label(label);
        // The id points into the static `items` table, so it outlives every menu item. The cast is
        // only to fit the untyped data slot.
        g_object_set_data(G_OBJECT(item), "scrivlet-id", const_cast<char*>(id));
        g_signal_connect(item, "activate", G_CALLBACK(&Tray::on_activate), tray.get());
        gtk_menu_shell_append(GTK_MENU_SHELL(tray->m_menu), item);
    }
    gtk_widget_show_all(tray->m_menu);

    const auto icon_folder = write_icon_folder();
    if (!icon_folder)
        return icon_folder.failure();
    // The indicator watches the tray host's name and asks for the session bus at once. When
    // the name's owner was answered before the bus was ready, it never registered: with the
    // bus connected beforehand, the bus is always ready first.
    GObjectPtr<GDBusConnection> session_bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    GObjectPtr<AppIndicator> indicator(
        app_indicator_new(tray_id, "", APP_INDICATOR_CATEGORY_APPLICATION_STATUS));
    if (!indicator)
        return Failure{"unable to create the tray icon"};
    // The theme path is the folder written above, and the icon name `tray_id` matches the file
    // "scrivlet-tray.png" there.
    app_indicator_set_icon_theme_path(indicator.get(), icon_folder->c_str());
    app_indicator_set_icon_full(indicator.get(), tray_id, std::string(product_name).c_str());
    app_indicator_set_title(indicator.get(), std::string(product_name).c_str());
    app_indicator_set_menu(indicator.get(), GTK_MENU(tray->m_menu));
    app_indicator_set_status(indicator.get(), APP_INDICATOR_STATUS_ACTIVE);
    tray->m_indicator =
        std::make_unique<Indicator>(Indicator{std::move(session_bus), std::move(indicator)});
    return tray;
}

void Tray::on_activate(GtkMenuItem* item, gpointer self) {
    const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), "scrivlet-id"));
    static_cast<Tray*>(self)->m_handler(id);
}

} // namespace scrivlet
