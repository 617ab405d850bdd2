#include "actions/terminal_command.hpp"

#include "actions/terminal_emulators.hpp"
#include "common/utf8.hpp"

#include <algorithm>
#include <array>

namespace scrivlet {
namespace {

constexpr std::size_t max_command_bytes = 20'000;

constexpr std::array<std::string_view, 8> always_destructive = {
    "rm ", "sudo ", "mkfs", "dd ", "shutdown", "reboot", "chmod -r", "chown -r"};

void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

bool is_acceptable_terminal_command(std::string_view command) {
    return command.size() <= max_command_bytes && has_non_space(command) &&
           command.find('\0') == std::string_view::npos;
}

bool is_destructive_command(std::string_view command) {
    std::string lower(command);
    std::ranges::transform(lower, lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    const auto contains = [&](std::string_view pattern) {
        return lower.find(pattern) != std::string::npos;
    };
    return std::ranges::any_of(always_destructive, contains) ||
           ((contains("curl ") || contains("wget ")) && (contains("| sh") || contains("| bash")));
}

std::string terminal_script(std::string_view command) {
    // The order matters: backslashes inserted by the later steps are not doubled again.
    std::string escaped(trim_white_space(command));
    replace_all(escaped, "\\", "\\\\");
    replace_all(escaped, "\"", "\\\"");
    replace_all(escaped, "\n", "\\n");
    std::erase(escaped, '\r');
    return "tell application \"Terminal\"\nactivate\ndo script \"" + escaped + "\"\nend tell";
}

void run_terminal_command(const platform::Launcher& launcher, const std::string& command,
                          bool allow_destructive, const Done<void>& done) {
    if (!is_acceptable_terminal_command(command))
        return done(Failure{"Scrivlet refused an invalid terminal command"});
    if (!allow_destructive && is_destructive_command(command))
        return done(Failure{"This command requires the destructive-command confirmation"});
    // Carriage returns go as in the AppleScript, so that text copied with CR LF line ends runs.
    std::string text(trim_white_space(command));
    std::erase(text, '\r');
    // Only the first terminal that starts is watched: one that fails may have run the command
    // already, and another terminal must not run it again.
    const auto watched = [done](platform::StartOutcome outcome) {
        if (outcome == platform::StartOutcome::failed_at_once)
            return done(Failure{"Terminal declined the command"});
        done({});
    };
    for (const auto& argv : terminal_launches(launcher, text))
        if (launcher.start_watched(argv, watched))
            return;
    done(Failure{"Unable to open Terminal"});
}

} // namespace scrivlet
