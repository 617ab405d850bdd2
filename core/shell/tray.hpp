#pragma once

#include "common/result.hpp"

#include <functional>
#include <gtk/gtk.h>
#include <memory>
#include <string_view>

namespace scrivlet {

// Scrivlet's icon among the shell's built-in files: the tray shows it, and so do the windows.
inline constexpr const char* icon_resource = "/com/scrivlet/desktop/shell/scrivlet-tray.png";

// The tray icon `scrivlet-tray` with its five menu items. The callback gets the chosen
// item's id: "open", "pause", "clear", "settings" or "quit".
class Tray {
  public:
    using Handler = std::function<void(std::string_view id)>;

    static Result<std::unique_ptr<Tray>> create(Handler handler);
    ~Tray();
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

  private:
    explicit Tray(Handler handler);
    static void on_activate(GtkMenuItem* item, gpointer self);

    Handler m_handler;
    GtkWidget* m_menu = nullptr;
    struct Indicator;
    std::unique_ptr<Indicator> m_indicator;
};

} // namespace scrivlet
