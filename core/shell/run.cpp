#include "shell/run.hpp"

#include "common/app_identity.hpp"
#include "common/glib_handle.hpp"
#include "shell/desktop_shell.hpp"
#include "shell/display_backend.hpp"
#include "shell/launch_options.hpp"
#include "shell/private_process.hpp"
#include "shell/tray.hpp"

#include <gdk/gdkwayland.h>
#include <glib-unix.h>
#include <iostream>
#include <malloc.h>
#include <span>

namespace scrivlet {
namespace {

using Request = LaunchOptions::Request;

// Setting the trim threshold keeps large blocks mapped on their own, so that the memory used
// to build a long history's answer goes back to the system when freed, also on the thread
// that reads it ahead.
constexpr int trim_threshold_bytes = 1 << 20;

// The name the window's WM_CLASS is made of, whichever file the program was started from;
// the launcher entry's StartupWMClass names it.
constexpr const char* program_name = "scrivlet";

// The instance serving the session, and what the launches ask of it.
struct Instance {
    const ViewHook& hook;
    // What the session had before this process made itself private.
    platform::Inherited inherited;
    std::unique_ptr<DesktopShell> shell;
};

void set_default_icon() {
    GObjectPtr<GdkPixbuf> icon(gdk_pixbuf_new_from_resource(icon_resource, nullptr));
    if (icon)
        gtk_window_set_default_icon(icon.get());
}

std::span<const char* const> arguments_of(int argc, const char* const* argv) {
    return argc > 1 ? std::span(argv + 1, static_cast<std::size_t>(argc - 1))
                    : std::span<const char* const>();
}

// The first launch starts Scrivlet; later ones, their arguments sent by a second process,
// ask it to show the window, toggle a view or quit.
int start_or_apply(GApplication* app, Instance& instance, const LaunchOptions& options) {
    const bool starting = !instance.shell;
    if (starting) {
        set_default_icon();
        // A toggle shows the window itself, in its mode, once the page has heard it.
        const bool shown = options.request == Request::show ||
                           (options.request == Request::start && !options.hidden);
        auto shell =
            DesktopShell::create(instance.inherited, shown, [app] { g_application_quit(app); });
        if (!shell) {
            std::cerr << shell.error() << '\n';
            return 1;
        }
        instance.shell = std::move(shell.value());
        g_application_hold(app);
        // A session ends its programs with SIGTERM: that quit, too, lets the page save first.
        g_unix_signal_add(
            SIGTERM,
            [](gpointer data) -> gboolean {
                static_cast<DesktopShell*>(data)->quit();
                return G_SOURCE_CONTINUE;
            },
            instance.shell.get());
        if (instance.hook)
            instance.hook(instance.shell->web_view());
    }
    DesktopShell& shell = *instance.shell;
    switch (options.request) {
    case Request::start:
        if (!starting && !options.hidden)
            shell.show();
        break;
    case Request::show:
        shell.show();
        break;
    case Request::toggle:
        shell.toggle(options.event);
        break;
    case Request::quit:
        shell.quit();
        break;
    case Request::help:
    case Request::version:
        break;
    }
    return 0;
}

// A launcher hands the program it starts a token that lets its window take the focus on
// Wayland (xdg_activation_v1); a later launch's token lets the running window come to the
// front. GTK uses the token set on the display at the window's next present.
void use_activation_token(GApplicationCommandLine* command_line) {
    const char* token = g_application_command_line_getenv(command_line, "XDG_ACTIVATION_TOKEN");
    GdkDisplay* display = gdk_display_get_default();
    if (token && *token && display && GDK_IS_WAYLAND_DISPLAY(display))
        gdk_wayland_display_set_startup_notification_id(display, token);
    // A token is good for one activation: the programs Scrivlet starts get none.
    g_unsetenv("XDG_ACTIVATION_TOKEN");
}

int on_command_line(GApplication* app, GApplicationCommandLine* command_line, gpointer data) {
    use_activation_token(command_line);
    int argc = 0;
    const std::unique_ptr<gchar*, FreeWith<g_strfreev>> argv(
        g_application_command_line_get_arguments(command_line, &argc));
    // The sending launch has checked them already; this is the same reading.
    const auto options = parse_launch_options(arguments_of(argc, argv.get()));
    if (!options)
        return 2;
    return start_or_apply(app, *static_cast<Instance*>(data), options.value());
}

// `scrivlet --quit` only ever reaches a running instance: it never starts one.
int quit_running_instance(int argc, char** argv) {
    GObjectPtr<GApplication> launcher(
        g_application_new(std::string(app_identifier).c_str(), G_APPLICATION_HANDLES_COMMAND_LINE));
    if (!g_application_register(launcher.get(), nullptr, nullptr) ||
        !g_application_get_is_remote(launcher.get()))
        return 0;
    return g_application_run(launcher.get(), argc, argv);
}

} // namespace

int run(int argc, char** argv, const ViewHook& hook) {
    const auto options = parse_launch_options(arguments_of(argc, argv));
    if (!options) {
        std::cerr << "scrivlet: " << options.error() << "\n\n" << launch_usage();
        return 2;
    }
    if (options->request == Request::help) {
        std::cout << launch_usage();
        return 0;
    }
    if (options->request == Request::version) {
        std::cout << product_name << ' ' << product_version << '\n';
        return 0;
    }

    mallopt(M_TRIM_THRESHOLD, trim_threshold_bytes);
    g_set_prgname(program_name);
    g_set_application_name(std::string(product_name).c_str());
    if (options->request == Request::quit)
        return quit_running_instance(argc, argv);

    // One Scrivlet per session: the D-Bus name makes a second launch hand its arguments to
    // the first and exit with the status the first answers.
    // The launch's environment carries its activation token.
    GObjectPtr<GtkApplication> app(
        gtk_application_new(std::string(app_identifier).c_str(),
                            static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_COMMAND_LINE |
                                                           G_APPLICATION_SEND_ENVIRONMENT)));
    Instance instance{hook, make_process_private(), nullptr};
    // Registering starts GTK in the first instance; later launches hand over and start none.
    const auto backend = choose_display_backend();
    g_signal_connect(app.get(), "command-line", G_CALLBACK(&on_command_line), &instance);
    GError* raw_error = nullptr;
    if (!g_application_register(G_APPLICATION(app.get()), nullptr, &raw_error)) {
        const GErrorPtr error(raw_error);
        std::cerr << "error while running Scrivlet: " << error->message << '\n';
        return 1;
    }
    if (!g_application_get_is_remote(G_APPLICATION(app.get())))
        std::cerr << backend.reason << std::endl;
    if (!g_application_get_dbus_connection(G_APPLICATION(app.get())))
        std::cerr << "Scrivlet found no session bus: it runs without the one-instance check, so "
                     "another launch starts another Scrivlet\n";
    const int status = g_application_run(G_APPLICATION(app.get()), argc, argv);
    instance.shell.reset();
    return status;
}

} // namespace scrivlet
