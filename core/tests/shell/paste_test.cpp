// Enter in the clipboard list pastes into the application the user came from: the real
// binary under Xvfb, driven by key presses alone, pasting into a real text field of another
// client (paste_target, a GTK entry) and into a real xterm.
#include "shell/desktop_user.hpp"
#include "shell/x11_window.hpp"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;

// Another program on the display, its standard output kept in a file; ended with the object.
class OtherProgram {
  public:
    // The child sends stdout to the output file (created or truncated, mode 0600) and stderr to
    // /dev/null, then execs argv[0] through PATH. It exits with 127 if the exec fails. The parent
    // only keeps the pid.
    OtherProgram(const std::vector<std::string>& argv, const fs::path& output) : m_output(output) {
        m_pid = ::fork();
        if (m_pid == 0) {
            const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            // The pointers refer to the caller's strings, which the child's copy of memory keeps
            // alive until the exec. execvp wants a null-terminated array of non-const pointers.
            std::vector<char*> args;
            for (const auto& arg : argv)
                args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
    }
    // SIGTERM, then waitpid, so the program is gone and reaped before the object's scope ends.
    ~OtherProgram() {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    // Copying is deleted so that only one object signals and reaps the process.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Rereads the whole file on each call, because the program keeps appending while it runs;
    // callers poll it.
    std::string output() const {
        std::ifstream in(m_output, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    fs::path m_output;
    pid_t m_pid = -1;
};

// paste_target with this WM_CLASS, its window active; answers its window.
unsigned long start_target(const OtherProgram& target) {
    // paste_target prints its "window <xid>" line before any key or text line, so sscanf at the
    // start of the output finds it. The window is then activated and waited on until it is the
    // active one.
    unsigned long window = 0;
    eventually([&] {
        const std::string out = target.output();
        return std::sscanf(out.c_str(), "window %lu", &window) == 1;
    });
    shell_output("xdotool windowactivate --sync " + std::to_string(window));
    eventually([&] { return active_window() == window; });
    return window;
}

// The window named `name`, active; answers it.
unsigned long activate_by_name(const std::string& name) {
    std::string id;
    eventually([&] {
        // The title is matched whole (`^name$`), and only the first matching window is kept. stoul
        // ignores the trailing newline.
        id = shell_output("xdotool search --name '^" + name + "$' | head -n 1");
        return !id.empty();
    });
    const unsigned long window = std::stoul(id);
    shell_output("xdotool windowactivate --sync " + std::to_string(window));
    eventually([&] { return active_window() == window; });
    return window;
}

// A copy the app has recorded, so that it heads the clipboard list.
void recorded_copy(const AppUnderTest& app, const std::string& text) {
    const auto copied = copy_text(app, text);
    ASSERT_TRUE(eventually([&] { return is_stored(app, text); }));
}

// Opens the clipboard list over the active window, as its shortcut does, and presses `keys`
// once the search field has the focus.
void choose_in_list(const AppUnderTest& app, const std::string& keys) {
    // Waits for both the app's window being active and the search field having focus, so that the
    // keys reach the list and not the target.
    ASSERT_EQ(app.launch({"--toggle", "clipboard"}).status, 0);
    ASSERT_TRUE(eventually([&] {
        return active_window() == app.x_window() &&
               page(app, "return document.hasFocus() && document.activeElement.matches("
                         "\"[aria-label='Search clipboard history']\")") == true;
    }));
    // `--clearmodifiers` keeps any modifiers held at that moment out of the chord sent.
    shell_output("xdotool key --clearmodifiers " + keys);
}

std::string offered_targets() {
    // Lists the formats the current clipboard owner offers.
    return shell_output("xclip -o -selection clipboard -t TARGETS");
}

struct Case {
    const char* keys;
    const char* text;
    bool plain_only;
};

class PasteIntoAField : public testing::TestWithParam<Case> {};

TEST_P(PasteIntoAField, EnterPastesWithControlVAndShiftEnterOffersOnlyPlainText) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    recorded_copy(app, GetParam().text);
    const OtherProgram target({SCRIVLET_PASTE_TARGET_PATH}, app.root() / "target.out");
    const unsigned long window = start_target(target);

    choose_in_list(app, GetParam().keys);
    EXPECT_TRUE(eventually([&] {
        return target.output().find(std::string("text ") + GetParam().text + "\n") !=
               std::string::npos;
    })) << target.output();
    EXPECT_NE(target.output().find("key ctrl+v\n"), std::string::npos) << target.output();
    EXPECT_EQ(active_window(), window);
    EXPECT_TRUE(is_viewable(app, false));

    const std::string targets = offered_targets();
    EXPECT_NE(targets.find("text/plain;charset=utf-8"), std::string::npos) << targets;
    // text/plain;charset=utf-8 must always be offered. UTF8_STRING must be missing exactly when
    // the case is plain-only, as with shift+Return.
    EXPECT_EQ(targets.find("UTF8_STRING") == std::string::npos, GetParam().plain_only) << targets;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PasteIntoAField,
                         testing::Values(Case{"Return", "pasted with its rich forms", false},
                                         Case{"shift+Return", "pasted as plain text é", true}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return info.param.plain_only ? "PlainText" : "AllForms";
                         });

TEST(PasteIntoATerminal, ATerminalClassGetsControlShiftV) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    recorded_copy(app, "ls -l");
    const OtherProgram target(
        {SCRIVLET_PASTE_TARGET_PATH, "--class", "Gnome-terminal", "--name", "gnome-terminal"},
        app.root() / "target.out");
    // The GTK `--class` option gives the target a terminal's WM_CLASS, so it should receive
    // ctrl+shift+v and never ctrl+v.
    start_target(target);

    choose_in_list(app, "Return");
    EXPECT_TRUE(eventually([&] {
        return target.output().find("key ctrl+shift+v\n") != std::string::npos;
    })) << target.output();
    EXPECT_EQ(target.output().find("key ctrl+v\n"), std::string::npos) << target.output();
}

TEST(PasteIntoATerminal, XtermGetsTheTextThroughShiftInsert) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    recorded_copy(app, "echo pasted into xterm");
    const fs::path received = app.root() / "xterm.txt";
    // Without canonical input the shell in xterm gets each pasted character at once.
    const OtherProgram xterm({"xterm", "-T", "paste-xterm", "-e", "sh", "-c",
                              "stty -icanon; exec cat > '" + received.string() + "'"},
                             app.root() / "xterm.out");
    activate_by_name("paste-xterm");

    choose_in_list(app, "Return");
    EXPECT_TRUE(eventually([&] {
        std::ifstream in(received);
        // The match is exact, so the paste must bring the text alone, with no newline or Enter
        // after it.
        return std::string{std::istreambuf_iterator<char>(in), {}} == "echo pasted into xterm";
    }));
}

TEST(PasteAfterCopy, WithTheSettingOffEnterOnlyCopies) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    // Writes the setting into the page's localStorage and reloads, so the history has to be ready
    // again before copying.
    page(app, "localStorage.setItem('scrivlet:settings:v1', JSON.stringify({pasteAfterCopy: "
              "false})); location.reload(); return null");
    ASSERT_TRUE(history_ready(app));
    recorded_copy(app, "copied, not pasted");
    const OtherProgram target({SCRIVLET_PASTE_TARGET_PATH}, app.root() / "target.out");
    start_target(target);

    choose_in_list(app, "Return");
    EXPECT_TRUE(
        eventually([] { return clipboard_contents("UTF8_STRING") == "copied, not pasted"; }));
    // Half a second more for a wrongly sent paste to reach the field; no "text " line means the
    // field never changed.
    shell_output("sleep 0.5");
    EXPECT_EQ(target.output().find("text "), std::string::npos) << target.output();
}

} // namespace
} // namespace scrivlet::test
