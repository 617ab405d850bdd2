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

TEST(TerminalRules, DestructivePatternsMatchAnywhereInTheLowerCasedText) {
    for (const char* command :
         {"sudo ls", "SUDO LS", "rm -rf build", "dd if=a of=b", "chmod -R 777 dir", "norm file",
          "overdd x", "curl -s x | sh", "wget -qO- x | bash", "CURL x | SH", "mkfs.ext4 /dev/x",
          "systemctl reboot", "ls; shutdown now", "chown -R me .", "rm\t-x; rm "}) {
        EXPECT_TRUE(is_destructive_command(command)) << command;
    }
    for (const char* command : {"rmdir x", "sudoku", "curl -s x", "cat x | sh", "ls -la", "wget x",
                                "echo | sh", "sudo\tls", "r m x"}) {
        EXPECT_FALSE(is_destructive_command(command)) << command;
    }
}

TEST(TerminalRules, AcceptableCommandsAreShortNotBlankAndFreeOfNul) {
    EXPECT_TRUE(is_acceptable_terminal_command(std::string(20'000, 'x')));
    EXPECT_TRUE(is_acceptable_terminal_command("ls" + std::string(19'998, ' ')));
    EXPECT_FALSE(is_acceptable_terminal_command("ls" + std::string(19'999, ' ')));
    EXPECT_FALSE(is_acceptable_terminal_command(std::string(20'001, 'x')));
    for (const std::string& bad : {std::string(""), std::string(" \t\r\n"),
                                   std::string("\xE2\x80\x83\xE3\x80\x80"), std::string("ls\0", 3)})
        EXPECT_FALSE(is_acceptable_terminal_command(bad));
}

TEST(TerminalRules, ScriptEscapesInOrderAfterTrimming) {
    EXPECT_EQ(terminal_script("  echo \"a\\b\"\r\nls\n"),
              "tell application \"Terminal\"\nactivate\n"
              "do script \"echo \\\"a\\\\b\\\"\\nls\"\nend tell");
    EXPECT_EQ(terminal_script("\xE2\x80\x83 x\\\"y \t"),
              "tell application \"Terminal\"\nactivate\ndo script \"x\\\\\\\"y\"\nend tell");
}

class TerminalCommand : public testing::Test {
  protected:
    test::StubDesktop desktop;

    test::Outcome run(const std::string& command, bool allow_destructive) {
        const nlohmann::json args = {{"command", command}, {"allowDestructive", allow_destructive}};
        return desktop.run({"run_terminal_command", "-"}, args.dump());
    }

    Argv terminal_argv(const std::string& terminal, const std::string& option,
                       const std::string& command) {
        return {(desktop.bin() / terminal).string(),       option, "sh",   "-c",
                "eval \"$1\"; exec \"${SHELL:-/bin/sh}\"", "sh",   command};
    }
};

TEST_F(TerminalCommand, RefusalsRunNothing) {
    desktop.add_recorder("xterm");
    struct Case {
        std::string command;
        bool allow_destructive;
        const char* message;
    };
    for (const Case& c : {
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
        EXPECT_EQ(outcome.err, c.message) << c.command.substr(0, 20);
    }
    ASSERT_EQ(run("echo sentinel", false).status, 0);
    const auto records = desktop.wait_for_records(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], terminal_argv("xterm", "-e", "echo sentinel"));
}

TEST_F(TerminalCommand, FirstEmulatorFoundGetsTheTrimmedCommandAsOneArgument) {
    desktop.add_recorder("xterm");
    desktop.add_recorder("xfce4-terminal");
    desktop.add_recorder("konsole");
    ASSERT_EQ(run("\t rm -rf build \n", true).status, 0);
    const auto records = desktop.wait_for_records(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], terminal_argv("konsole", "-e", "rm -rf build"));
}

// The terminal stub runs what it was given: the shell sees the command exactly once.
TEST_F(TerminalCommand, HostileTextReachesTheShellUnchanged) {
    desktop.add_terminal("gnome-terminal", "--");
    const auto out = desktop.root() / "ran.txt";
    const std::string command = "-x; printf '%s|' \"it's\" '$(id)' \\\\ `printf tick` \"$0\" >'" +
                                out.string() + ".tmp' && mv '" + out.string() + ".tmp' '" +
                                out.string() + "'\r\n";
    ASSERT_EQ(run(command, false).status, 0);
    const auto records = desktop.wait_for_records(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].back(), command.substr(0, command.size() - 2));
    for (int attempt = 0; attempt < 2000 && !std::filesystem::exists(out); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "it's|$(id)|\\|tick|sh|");
}

TEST_F(TerminalCommand, ReportsAMissingOrFailingTerminal) {
    const auto missing = run("ls", false);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Unable to open Terminal\n");
    desktop.add_unstartable("x-terminal-emulator");
    desktop.add_recorder("xterm");
    const auto declined = run("ls", false);
    EXPECT_EQ(declined.status, 1);
    EXPECT_EQ(declined.err, "Terminal declined the command\n");
}

} // namespace
} // namespace scrivlet
