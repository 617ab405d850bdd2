/*
 * Turns one launch's arguments into a single LaunchOptions. Each argument is matched against
 * --hidden, the two --toggle forms, or the table of plain options. Every request passes through
 * one lambda that rejects a second. The first unknown or malformed argument ends the parse with
 * its Failure message. The rule for --hidden is checked only after the loop, because it needs the
 * final request.
 */
#include "shell/launch_options.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace scrivlet {
namespace {

using Request = LaunchOptions::Request;

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> toggle_modes{{
    {"clipboard", "scrivlet://open-clipboard"},
    {"sticky", "scrivlet://open-sticky"},
    {"credentials", "scrivlet://open-credentials"},
}};

// Both -h and --help map to help, so "-h --help" counts as two requests and fails.
constexpr std::array<std::pair<std::string_view, Request>, 5> plain_options{{
    {"--show", Request::show},
    {"--quit", Request::quit},
    {"--help", Request::help},
    {"-h", Request::help},
    {"--version", Request::version},
}};

Result<std::string_view> toggle_event(std::string_view mode) {
    const auto found =
        std::ranges::find(toggle_modes, mode, &decltype(toggle_modes)::value_type::first);
    if (found == toggle_modes.end())
        return Failure{"--toggle takes clipboard, sticky or credentials, not '" +
                       std::string(mode) + "'"};
    return found->second;
}

} // namespace

Result<LaunchOptions> parse_launch_options(std::span<const char* const> args) {
    LaunchOptions options;
    bool requested = false;
    // A separate flag marks that a request was made, because the default start is never asked for
    // by name.
    const auto request = [&](Request wanted) -> Result<void> {
        if (requested)
            return Failure{"only one of --show, --toggle, --quit, --help and --version"};
        requested = true;
        options.request = wanted;
        return {};
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        Result<void> accepted;
        if (arg == "--hidden") {
            options.hidden = true;
        } else if (arg == "--toggle" || arg.starts_with("--toggle=")) {
            std::string_view mode;
            // For "--toggle=sticky", find('=') returns 8, so the mode is "sticky"; "--toggle="
            // leaves an empty mode, which toggle_event rejects.
            if (arg != "--toggle")
                mode = arg.substr(arg.find('=') + 1);
            else if (i + 1 < args.size())
                mode = args[++i];
            else
                return Failure{"--toggle needs a mode: clipboard, sticky or credentials"};
            const auto event = toggle_event(mode);
            if (!event)
                return event.failure();
            options.event = event.value();
            accepted = request(Request::toggle);
        } else if (const auto plain = std::ranges::find(
                       plain_options, arg, &decltype(plain_options)::value_type::first);
                   plain != plain_options.end()) {
            accepted = request(plain->second);
        } else {
            return Failure{"unknown option '" + std::string(arg) + "'"};
        }
        if (!accepted)
            return accepted.failure();
    }
    // "--hidden --show" fails here; "--hidden" given twice passes, since it only sets the flag
    // again.
    if (options.hidden && options.request != Request::start)
        return Failure{"--hidden goes alone: it starts Scrivlet in the tray"};
    return options;
}

std::string launch_usage() {
    return "Usage: scrivlet [OPTION]\n"
           "Keeps a history of what you copy, with notes and saved logins, in the tray.\n"
           "One Scrivlet runs per session: a second launch hands its option to the first.\n"
           "\n"
           "  --show                    show the window, starting Scrivlet if needed\n"
           "  --toggle MODE             open or hide the compact view MODE, as its shortcut\n"
           "                            does: clipboard, sticky or credentials\n"
           "  --hidden                  start in the tray without showing the window\n"
           "  --quit                    end the running Scrivlet after it saves its notes\n"
           "  --help                    show this help and exit\n"
           "  --version                 show the version and exit\n";
}

} // namespace scrivlet
