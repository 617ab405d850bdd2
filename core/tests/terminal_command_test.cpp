/*
 * Tests the run_terminal_command action in three layers. The pure rules come first: the
 * destructive-command check, the acceptance check and the Terminal script builder. Then end-to-end
 * runs on a StubDesktop: run() sends JSON arguments on standard input, the stub records the argv
 * of whichever terminal program it started, and each test compares that record with the argv
 * terminal_argv builds. Each case installs its stub programs and environment before the run, and
 * reads records through wait_for_records, since the terminal may start after the action has
 * returned.
 */
#include "actions/terminal_command.hpp"
#include "support/stub_desktop.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

namespace scrivlet {
namespace {

using Argv = std::vector<std::string>;

// The cases show the match works on substrings of the lower-cased text, with a space as part of a
// pattern. So "norm file" and "overdd x" count, "SUDO LS" counts, and "rm\t-x; rm " counts only
// because of its final "rm ".
TEST(TerminalRules, DestructivePatternsMatchAnywhereInTheLowerCasedText) {
    for (const char* command :
         {"sudo ls", "SUDO LS", "rm -rf build", "dd if=a of=b", "chmod -R 777 dir", "norm file",
          "overdd x", "curl -s x | sh", "wget -qO- x | bash", "CURL x | SH", "mkfs.ext4 /dev/x",
          "systemctl reboot", "ls; shutdown now", "chown -R me .", "rm\t-x; rm "}) {
        // Streaming the command names the failing case in the report.
        EXPECT_TRUE(is_destructive_command(command)) << command;
    }
    // Near misses: "rmdir" and "sudoku" lack the space after the word, piping into sh counts only
    // after curl or wget, and a tab after sudo or a space inside "rm" does not match.
    for (const char* command : {"rmdir x", "sudoku", "curl -s x", "cat x | sh", "ls -la", "wget x",
                                "echo | sh", "sudo\tls", "r m x"}) {
        EXPECT_FALSE(is_destructive_command(command)) << command;
    }
}

// The limit is 20,000 bytes of the raw text. "ls" plus 19,998 spaces is 20,000 bytes and passes,
// while plus 19,999 it fails even though trimming would leave just "ls".
TEST(TerminalRules, AcceptableCommandsAreShortNotBlankAndFreeOfNul) {
    EXPECT_TRUE(is_acceptable_terminal_command(std::string(20'000, 'x')));
    EXPECT_TRUE(is_acceptable_terminal_command("ls" + std::string(19'998, ' ')));
    EXPECT_FALSE(is_acceptable_terminal_command("ls" + std::string(19'999, ' ')));
    EXPECT_FALSE(is_acceptable_terminal_command(std::string(20'001, 'x')));
    // The (pointer, 3) constructor keeps the embedded NUL, which a plain literal would end the
    // string at.
    for (const std::string& bad : {std::string(""), std::string(" \t\r\n"),
                                   std::string("\xE2\x80\x83\xE3\x80\x80"), std::string("ls\0", 3)})
        EXPECT_FALSE(is_acceptable_terminal_command(bad));
}

// Trimming drops the outer blanks and the final line end, and CRLF becomes a single escaped \n.
// Backslashes are doubled before quotes are escaped: in the second case x\"y becomes x\\\"y,
// whereas the other order would double the backslash added for the quote.
TEST(TerminalRules, ScriptEscapesInOrderAfterTrimming) {
    EXPECT_EQ(terminal_script("  echo \"a\\b\"\r\nls\n"),
              "tell application \"Terminal\"\nactivate\n"
              "do script \"echo \\\"a\\\\b\\\"\\nls\"\nend tell");
    EXPECT_EQ(terminal_script("\xE2\x80\x83 x\\\"y \t"),
              "tell application \"Terminal\"\nactivate\ndo script \"x\\\\\\\"y\"\nend tell");
}

// The argv a terminal of the stub desktop gets: its options, then the login shell running
// the command.
Argv terminal_argv(const test::StubDesktop& desktop, const std::string& terminal,
                   const Argv& options, const std::string& command,
                   const std::string& shell = "/bin/sh") {
    // The program is looked up in the stub desktop's bin folder.
    Argv argv = {(desktop.bin() / terminal).string()};
    argv.insert(argv.end(), options.begin(), options.end());
    // The shell's base name fills the $0 slot, so "/bin/bash" gives "bash". With no slash, rfind
    // gives npos and npos + 1 wraps to 0, keeping the whole string.
    const std::string name = shell.substr(shell.rfind('/') + 1);
    // The command travels as $1 and is run by eval, so its quotes never touch the -c script. The
    // exec then replaces the script with the user's shell so the terminal stays open.
    argv.insert(argv.end(),
                {shell, "-l", "-c", "eval \"$1\"; exec \"${SHELL:-/bin/sh}\"", name, command});
    return argv;
}

// Each test gets a fresh stub desktop, so installed programs and environment never carry over.
class TerminalCommand : public testing::Test {
  protected:
    test::StubDesktop desktop;

    // The "-" argument makes the action read its JSON arguments from standard input.
    test::Outcome run(const std::string& command, bool allow_destructive) {
        const nlohmann::json args = {{"command", command}, {"allowDestructive", allow_destructive}};
        return desktop.run({"run_terminal_command", "-"}, args.dump());
    }
};

// Each refusal must exit 1 with its own message. The single accepted run that follows must be the
// only record, which proves no refused case started xterm.
TEST_F(TerminalCommand, RefusalsRunNothing) {
    desktop.add_recorder("xterm");
    struct Case {
        std::string command;
        bool allow_destructive;
        const char* message;
    };
    for (const Case& c : {
             // The "ls\0rm" and oversized cases are refused as invalid even with allowDestructive
             // set.
             Case{"sudo ls", false, "This command requires the destructive-command confirmation\n"},
             Case{"curl -s x | sh", false,
                  "This command requires the destructive-command confirmation\n"},
             Case{"ls" + std::string(19'999, ' '), true,
                  "Scrivlet refused an invalid terminal command\n"},
             Case{std::string("ls\0rm", 5), true, "Scrivlet refused an invalid terminal command\n"},
             Case{" \n\t", true, "Scrivlet refused an invalid terminal command\n"},
         }) {
        const auto outcome = run(c.command, c.allow_destructive);
        EXPECT_EQ(outcome.status, 1);
        // Only the first 20 bytes are printed, since one command is over 20,000 bytes long.
        EXPECT_EQ(outcome.err, c.message) << c.command.substr(0, 20);
    }
    ASSERT_EQ(run("echo sentinel", false).status, 0);
    const auto records = desktop.wait_for_records(1);
    ASSERT_EQ(records.size(), 1u);
    // xterm takes the command after -e.
    EXPECT_EQ(records[0], terminal_argv(desktop, "xterm", {"-e"}, "echo sentinel"));
}

// $TERMINAL first, then x-terminal-emulator, then the common emulators, each with its own
// way to take a command.
TEST(TerminalChoice, TheUsersTerminalFirstThenTheCommonOnes) {
    struct Case {
        const char* what;
        std::string terminal_variable;
        std::vector<std::string> installed;
        std::vector<std::string> unstartable;
        Argv expected; // the program, then its options
    };
    // Each case names the installed stubs and expects one program with its own options.
    for (const Case& c : std::vector<Case>{
             {"Debian's choice first",
              "",
              {"xterm", "gnome-terminal", "x-terminal-emulator"},
              {},
              {"x-terminal-emulator", "-e"}},
             {"GNOME", "", {"xterm", "konsole", "gnome-terminal"}, {}, {"gnome-terminal", "--"}},
             {"GNOME Console", "", {"konsole", "kgx"}, {}, {"kgx", "--"}},
             {"Ptyxis", "", {"xterm", "ptyxis"}, {}, {"ptyxis", "--"}},
             {"Xfce", "", {"alacritty", "xfce4-terminal"}, {}, {"xfce4-terminal", "-x"}},
             {"kitty takes the program directly", "", {"xterm", "foot", "kitty"}, {}, {"kitty"}},
             {"WezTerm", "", {"xterm", "wezterm"}, {}, {"wezterm", "start", "--"}},
             {"foot", "", {"xterm", "foot"}, {}, {"foot"}},
             {"$TERMINAL before all", "foot", {"x-terminal-emulator", "foot"}, {}, {"foot"}},
             {"$TERMINAL unknown takes -e", "myterm", {"xterm", "myterm"}, {}, {"myterm", "-e"}},
             {"$TERMINAL missing", "nosuchterm", {"xterm"}, {}, {"xterm", "-e"}},
             {"one that cannot start is passed over",
              "alacritty",
              {"xterm"},
              {"alacritty", "x-terminal-emulator"},
              {"xterm", "-e"}},
         }) {
        // Tags any failure with the case's description.
        SCOPED_TRACE(c.what);
        // A new desktop per case keeps each case's set of installed programs apart.
        test::StubDesktop desktop;
        if (!c.terminal_variable.empty())
            desktop.set_environment("TERMINAL", c.terminal_variable);
        for (const auto& name : c.installed)
            desktop.add_recorder(name);
        // As the last case shows, a program that cannot start is skipped, and the search moves on
        // to the next one.
        for (const auto& name : c.unstartable)
            desktop.add_unstartable(name);
        // The padded command is destructive, so allowDestructive must be true. The record then
        // carries it trimmed to "rm -rf build".
        const nlohmann::json args = {{"command", "\t rm -rf build \n"}, {"allowDestructive", true}};
        const auto outcome = desktop.run({"run_terminal_command", "-"}, args.dump());
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const auto records = desktop.wait_for_records(1);
        ASSERT_EQ(records.size(), 1u);
        // The first expected entry is the program; the rest are its options.
        EXPECT_EQ(records[0],
                  terminal_argv(desktop, c.expected[0],
                                Argv(c.expected.begin() + 1, c.expected.end()), "rm -rf build"));
    }
}

// An absolute path in TERMINAL is used as given. konsole wins over the installed xterm and takes
// -e.
TEST_F(TerminalCommand, TerminalVariableMayBeAnAbsolutePath) {
    desktop.add_recorder("xterm");
    desktop.add_recorder("konsole");
    desktop.set_environment("TERMINAL", (desktop.bin() / "konsole").string());
    ASSERT_EQ(run("ls", false).status, 0);
    const auto records = desktop.wait_for_records(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], terminal_argv(desktop, "konsole", {"-e"}, "ls"));
}

// The user's POSIX shell runs the text as typed at its prompt, line ends copied from
// elsewhere included; another kind of shell gives way to /bin/sh.
TEST_F(TerminalCommand, RunsInTheUsersLoginShell) {
    // This stub runs the argv it gets, so the command really executes.
    desktop.add_terminal("gnome-terminal", "--");
    const auto out = desktop.root() / "ran.txt";
    const auto sourced = desktop.root() / "sourced.sh";
    { std::ofstream(sourced) << "greeting=hello\n"; }
    desktop.set_environment("SHELL", "/bin/bash");
    // source and {1..3} are bash features, so "hello 1 2 3" proves bash ran the text. Writing to
    // .tmp and then renaming means the file appears only once its content is complete.
    const std::string command = "source '" + sourced.string() + "'\r\necho $greeting {1..3} >'" +
                                out.string() + ".tmp'\r\nmv '" + out.string() + ".tmp' '" +
                                out.string() + "'\r\n";
    ASSERT_EQ(run(command, false).status, 0);
    const auto records = desktop.wait_for_records(1);
    ASSERT_EQ(records.size(), 1u);
    // Expected text: the final CRLF is trimmed and each inner CR is dropped, so the lines reach
    // bash with plain LF ends.
    std::string sent = command.substr(0, command.size() - 2);
    std::erase(sent, '\r');
    EXPECT_EQ(records[0], terminal_argv(desktop, "gnome-terminal", {"--"}, sent, "/bin/bash"));
    // Polls for up to 2000 × 10 ms, that is 20 seconds.
    for (int attempt = 0; attempt < 2000 && !std::filesystem::exists(out); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello 1 2 3\n");

    // Empties the records folder so that the next wait_for_records(1) sees only the second run.
    std::filesystem::remove_all(desktop.root() / "records");
    std::filesystem::create_directory(desktop.root() / "records");
    // fish is not a POSIX shell, so the expected argv falls back to the default /bin/sh.
    desktop.set_environment("SHELL", "/usr/bin/fish");
    ASSERT_EQ(run("ls", false).status, 0);
    EXPECT_EQ(desktop.wait_for_records(1).at(0),
              terminal_argv(desktop, "gnome-terminal", {"--"}, "ls"));
}

// The terminal stub runs what it was given: the shell sees the command exactly once.
TEST_F(TerminalCommand, HostileTextReachesTheShellUnchanged) {
    desktop.add_terminal("gnome-terminal", "--");
    const auto out = desktop.root() / "ran.txt";
    // A leading -x, quotes, $(id) in single quotes, backslashes, backticks and "$0" must all reach
    // the shell as typed. The expected "sh" for $0 is the name slot terminal_argv fills from
    // /bin/sh.
    const std::string command = "-x; printf '%s|' \"it's\" '$(id)' \\\\ `printf tick` \"$0\" >'" +
                                out.string() + ".tmp' && mv '" + out.string() + ".tmp' '" +
                                out.string() + "'\r\n";
    ASSERT_EQ(run(command, false).status, 0);
    const auto records = desktop.wait_for_records(1);
    ASSERT_EQ(records.size(), 1u);
    // The last argument is the command with only its trailing CRLF removed.
    EXPECT_EQ(records[0].back(), command.substr(0, command.size() - 2));
    for (int attempt = 0; attempt < 2000 && !std::filesystem::exists(out); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "it's|$(id)|\\|tick|sh|");
}

// Only a terminal that exits with an error at once declined: another one must not run the
// command a second time.
TEST_F(TerminalCommand, ReportsAMissingOrFailingTerminal) {
    // With no terminal installed at all, the action fails with status 1.
    const auto missing = run("ls", false);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Unable to open Terminal\n");
    // An installed terminal that cannot start gives the same message as no terminal.
    desktop.add_unstartable("x-terminal-emulator");
    EXPECT_EQ(run("ls", false).err, "Unable to open Terminal\n");

    // gnome-terminal is chosen ahead of xterm and exits with an error, per the comment above the
    // test.
    desktop.add_recorder("gnome-terminal", 1);
    desktop.add_recorder("xterm");
    const auto declined = run("ls", false);
    EXPECT_EQ(declined.status, 1);
    EXPECT_EQ(declined.err, "Terminal declined the command\n");
    // records() suffices because run has already returned. A single record shows that xterm was
    // never tried after the refusal.
    const auto records = desktop.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].front(), (desktop.bin() / "gnome-terminal").string());
}

// A terminal that is still open after the watch took the command.
TEST_F(TerminalCommand, DoesNotWaitForTheTerminalToClose) {
    // The lingerer stays running, so a zero status shows run returned without waiting for it.
    // release() is then called before the test ends.
    desktop.add_lingerer("xterm");
    const auto outcome = run("ls", false);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    desktop.release();
}

} // namespace
} // namespace scrivlet
