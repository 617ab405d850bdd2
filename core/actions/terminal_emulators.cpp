#include "actions/terminal_emulators.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace scrivlet {
namespace {

struct TerminalEmulator {
    std::string_view name;
    // The arguments, separated by blanks, after which the emulator takes a program and its
    // arguments as its argv.
    std::string_view run_options;
};

// Tried in this order after $TERMINAL. Debian's x-terminal-emulator takes -e for whichever
// emulator it names.
constexpr std::array<TerminalEmulator, 11> known_terminals = {{
    {"x-terminal-emulator", "-e"},
    {"gnome-terminal", "--"},
    {"kgx", "--"},
    {"ptyxis", "--"},
    {"konsole", "-e"},
    {"xfce4-terminal", "-x"},
    {"alacritty", "-e"},
    {"kitty", ""},
    {"wezterm", "start --"},
    {"foot", ""},
    {"xterm", "-e"},
}};

// Most emulators outside the list follow xterm.
std::string_view run_options_of(std::string_view name) {
    const auto known = std::ranges::find(known_terminals, name, &TerminalEmulator::name);
    return known == known_terminals.end() ? "-e" : known->run_options;
}

struct Terminal {
    std::filesystem::path program;
    std::string_view run_options;
};

// The user's own choice first: $TERMINAL, a name on PATH or an absolute path.
std::vector<Terminal> installed_terminals(const platform::Launcher& launcher) {
    std::vector<Terminal> found;
    if (const char* chosen = std::getenv("TERMINAL"); chosen && *chosen) {
        const std::filesystem::path path = chosen;
        if (path.is_absolute())
            found.push_back({path, run_options_of(path.filename().native())});
        else if (auto program = launcher.find_program(chosen))
            found.push_back({*program, run_options_of(chosen)});
    }
    for (const auto& [name, run_options] : known_terminals)
        if (auto program = launcher.find_program(name))
            found.push_back({*program, run_options});
    return found;
}

// Shells that take the text as it would be typed at their prompt, `source` and brace
// ranges included where the shell has them.
constexpr std::array<std::string_view, 8> posix_shells = {"bash", "zsh", "ksh",  "mksh",
                                                          "dash", "sh",  "yash", "ash"};

// The user's $SHELL when it speaks the POSIX language, else /bin/sh.
std::filesystem::path user_shell() {
    const char* shell = std::getenv("SHELL");
    if (shell && shell[0] == '/' &&
        std::ranges::find(posix_shells, std::filesystem::path(shell).filename().native()) !=
            posix_shells.end())
        return shell;
    return "/bin/sh";
}

// Runs the command, given as $1 so that no text of it is ever spliced into shell code, in a
// login shell, then replaces itself with the user's shell so that the window stays open for
// the output.
constexpr std::string_view keep_open_script = "eval \"$1\"; exec \"${SHELL:-/bin/sh}\"";

std::vector<std::string> run_in(const Terminal& terminal, const std::string& command) {
    std::vector<std::string> argv = {terminal.program.string()};
    for (std::string_view options = terminal.run_options; !options.empty();) {
        const auto blank = options.find(' ');
        argv.emplace_back(options.substr(0, blank));
        options = blank == std::string_view::npos ? std::string_view() : options.substr(blank + 1);
    }
    const std::filesystem::path shell = user_shell();
    argv.insert(argv.end(), {shell.string(), "-l", "-c", std::string(keep_open_script),
                             shell.filename().string(), command});
    return argv;
}

} // namespace

std::vector<std::vector<std::string>> terminal_launches(const platform::Launcher& launcher,
                                                        const std::string& command) {
    std::vector<std::vector<std::string>> launches;
    for (const Terminal& terminal : installed_terminals(launcher))
        launches.push_back(run_in(terminal, command));
    return launches;
}

} // namespace scrivlet
