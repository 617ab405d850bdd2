// Launching the real binary from a launcher or a terminal: one instance per session that
// later launches hand their options to, the command line, and a quit that keeps the note
// being typed.
#include "shell/desktop_user.hpp"
#include "shell/x11_window.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The bound on how long a launch may take to hand its options to the running instance and end,
// used for both the plain second launch and `--quit`.
constexpr int one_second_ms = 1000;

// The mode the page shows, as its root element's class names it.
bool shows_mode(const AppUnderTest& app, const std::string& mode) {
    // Polls until the page's root element has both `app` and `app--<mode>`; for "sticky" the query
    // is `.app.app--sticky`. The `!!` makes the script answer a boolean, which is compared with
    // `true`.
    return eventually([&] {
        return page(app, "return !!document.querySelector('.app.app--" + mode + "')") == true;
    });
}

TEST(Launch, ASecondLaunchShowsTheFirstWindowAndEndsAtOnceCapturingNothing) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    // The window is hidden first so that only the second launch can make `is_viewable` turn true.
    ASSERT_EQ(app.invoke("hide_scrivlet"), resolves(nullptr));
    ASSERT_TRUE(is_viewable(app, false));

    // Launched with no options. Status 0 in under a second, with the first instance still running,
    // shows the second process handed over and ended rather than staying up as an instance of its
    // own.
    const Launch second = app.launch({});
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_LT(second.milliseconds, one_second_ms);
    EXPECT_TRUE(is_viewable(app, true));
    EXPECT_TRUE(app.running());

    // A second page would store the copy again, as a row of its own.
    const std::string text = "copied while a second launch came and went";
    const auto owner = copy_text(app, text);
    ASSERT_TRUE(eventually([&] { return is_stored(app, text); }));
    // Waits two seconds after the first row appears, so that a second recording of the same copy
    // would have time to land before the rows are counted.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(rows_holding(app, text).size(), 1U);
}

TEST(Launch, TheWindowIsTheOneTheLauncherEntryNames) {
    const AppUnderTest app;
    // Takes the text after the first '=' of each `StartupWMClass=` line; if there are several, the
    // last one wins. For example, `StartupWMClass=Scrivlet` gives "Scrivlet".
    std::ifstream entry(SCRIVLET_DESKTOP_ENTRY_PATH);
    std::string line;
    std::string wm_class;
    while (std::getline(entry, line))
        if (line.starts_with("StartupWMClass="))
            wm_class = line.substr(line.find('=') + 1);
    ASSERT_FALSE(wm_class.empty());
    // WM_CLASS(STRING) = "instance", "class": docks match the entry by its class.
    const std::string property =
        shell_output("xprop -id " + std::to_string(app.x_window()) + " WM_CLASS");
    // Only the class half, after the comma, is checked, down to the newline xprop ends its line
    // with.
    EXPECT_TRUE(property.ends_with(", \"" + wm_class + "\"\n")) << property;
}

TEST(Launch, HiddenStartsInTheTrayCapturingUntilALaunchShowsTheWindow) {
    const AppUnderTest app({}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    // Lists visible windows of this process whose title is exactly "Scrivlet"; empty output means
    // none is shown.
    const auto visible_windows = [&] {
        return shell_output("xdotool search --onlyvisible --pid " + std::to_string(app.pid()) +
                            " --name '^Scrivlet$'");
    };
    EXPECT_EQ(visible_windows(), "");
    const std::string text = "copied while Scrivlet sat in the tray";
    const auto owner = copy_text(app, text);
    EXPECT_TRUE(eventually([&] { return is_stored(app, text); }));
    // Still no window after the copy is stored, so capture runs while the app stays in the tray.
    EXPECT_EQ(visible_windows(), "");

    EXPECT_EQ(app.launch({"--show"}).status, 0);
    EXPECT_TRUE(eventually([&] { return !visible_windows().empty(); }));
}

TEST(Launch, ToggleOpensACompactViewAsItsShortcutDoesAndQuitEndsTheInstance) {
    // Started by the toggle itself: the view opens once the page listens.
    AppUnderTest app({}, {"--toggle", "clipboard"});
    EXPECT_TRUE(shows_mode(app, "clipboard"));
    EXPECT_TRUE(is_viewable(app, true));
    EXPECT_TRUE(eventually([&] {
        // All three are polled together until they hold at once: the compact clipboard size of 420
        // by 360, and kept above other windows.
        const auto facts = window_facts(app.x_window());
        return facts.width == 420 && facts.height == 360 && facts.above;
    }));

    // Handed to the running instance: another view, then the same toggle hides it.
    EXPECT_EQ(app.launch({"--toggle", "sticky"}).status, 0);
    EXPECT_TRUE(shows_mode(app, "sticky"));
    // The joined `--toggle=sticky` form names the mode already shown, so it hides the window
    // instead of switching views.
    EXPECT_EQ(app.launch({"--toggle=sticky"}).status, 0);
    EXPECT_TRUE(is_viewable(app, false));
    EXPECT_EQ(app.launch({"--show"}).status, 0);
    EXPECT_TRUE(is_viewable(app, true));

    // The quit is handed to the running instance. The launching process must end within a second,
    // and the instance must then exit with status 0 within 5000 ms.
    const Launch quit = app.launch({"--quit"});
    EXPECT_EQ(quit.status, 0) << quit.errors;
    EXPECT_LT(quit.milliseconds, one_second_ms);
    EXPECT_EQ(app.wait_for_exit(5000), 0);
}

TEST(Launch, QuitKeepsTheStickyNoteTypedJustBefore) {
    AppUnderTest app({}, {"--toggle", "sticky"});
    ASSERT_TRUE(shows_mode(app, "sticky"));
    // Activated so that the keys xdotool types reach the page's focused sticky note.
    shell_output("xdotool windowactivate --sync " + std::to_string(app.x_window()));
    ASSERT_TRUE(eventually([&] {
        return page(app, "return document.hasFocus() && document.activeElement.matches("
                         "\"[aria-label='Sticky note']\")") == true;
    })) << "the sticky note has no focus";

    // Typed 50 ms before quitting: the autosave, 180 ms after the last key, is still waiting.
    const std::string note = "Call the plumber at nine";
    // Keys go 15 ms apart. The 0.05 s sleep runs in the same shell command, so the quit launches
    // about 50 ms after the last key.
    shell_output("xdotool type --delay 15 '" + note + "'; sleep 0.05");
    EXPECT_EQ(app.launch({"--quit"}).status, 0);
    ASSERT_EQ(app.wait_for_exit(5000), 0);

    // Matches any clip whose rawContent contains the note. A clip without rawContent counts as an
    // empty string.
    const auto holds_note = [&](const json& clips) {
        return std::ranges::any_of(clips, [&](const json& clip) {
            return clip.value("rawContent", "").find(note) != std::string::npos;
        });
    };
    // The database rows are put into the same shape as clips_list's value, so one predicate checks
    // both the file after exit and the restarted instance.
    json stored = json::array();
    for (const Row& row : stored_rows(app))
        stored.push_back({{"rawContent", row.raw_content}});
    EXPECT_TRUE(holds_note(stored)) << stored.dump();

    app.start();
    const auto listed = app.invoke("clips_list");
    ASSERT_TRUE(listed.value("ok", false)) << listed.dump();
    EXPECT_TRUE(holds_note(listed["value"]));
}

// A launch of the program where no Scrivlet runs, in a home of its own.
struct LoneLaunch {
    int status;
    std::string output;
    bool made_data_folder;
};

// Runs the probe with a fresh temporary directory as the working directory and HOME, and with
// XDG_DATA_HOME set to its `data` subfolder. The run is cut off after 5 seconds, with stderr
// merged into stdout. `echo "exit $?"` appends the status; for output "Usage…\nexit 0\n" the
// status is 0 and the text is "Usage…\n".
LoneLaunch launch_alone(const std::string& args) {
    char pattern[] = "/tmp/scrivlet-lone-XXXXXX";
    const fs::path home = ::mkdtemp(pattern);
    const std::string output = shell_output(
        "cd " + home.string() + " && HOME=" + home.string() + " XDG_DATA_HOME=" + home.string() +
        "/data timeout 5 " SCRIVLET_PROBE_PATH " " + args + " 2>&1; echo \"exit $?\"");
    // The last "exit " is taken, since the program's own output could contain the same word
    // earlier.
    const auto status_at = output.rfind("exit ");
    LoneLaunch launch{std::stoi(output.substr(status_at + 5)), output.substr(0, status_at),
                      fs::exists(home / "data")};
    fs::remove_all(home);
    return launch;
}

TEST(Launch, HelpVersionQuitAndBadOptionsStartNothing) {
    struct Case {
        // The args are pasted into the shell command unquoted, so "--toggle notes" arrives as two
        // arguments.
        const char* args;
        int status;
        const char* says;
    };
    for (const Case& expected : {
             Case{"--help", 0, "Usage: scrivlet [OPTION]\n"},
             Case{"--version", 0, "Scrivlet " SCRIVLET_VERSION "\n"},
             Case{"--quit", 0, ""},
             Case{"--frobnicate", 2, "scrivlet: unknown option '--frobnicate'\n"},
             Case{"--toggle notes", 2, "scrivlet: --toggle takes clipboard, sticky or credentials"},
             Case{"--toggle", 2, "scrivlet: --toggle needs a mode"},
             Case{"--show --quit", 2, "scrivlet: only one of"},
         }) {
        SCOPED_TRACE(expected.args);
        const LoneLaunch launch = launch_alone(expected.args);
        EXPECT_EQ(launch.status, expected.status);
        EXPECT_TRUE(launch.output.starts_with(expected.says)) << launch.output;
        // Status 2 is for bad options; these must also print the usage text somewhere in their
        // output.
        if (expected.status == 2) {
            EXPECT_NE(launch.output.find("Usage: scrivlet"), std::string::npos);
        }
        EXPECT_FALSE(launch.made_data_folder);
    }
    // The `--quit` case above only checks the prefix "", which any output has. This line requires
    // no output at all when no instance runs.
    EXPECT_EQ(launch_alone("--quit").output, "");
}

TEST(Launch, WithoutASessionBusItRunsAloneAndSaysSoOnce) {
    const AppUnderTest app(without_session_bus());
    ASSERT_TRUE(history_ready(app));
    const std::string errors = app.standard_error();
    const std::string line = "Scrivlet found no session bus: it runs without the one-instance "
                             "check, so another launch starts another Scrivlet\n";
    const auto first = errors.find(line);
    EXPECT_NE(first, std::string::npos) << errors;
    // Searching again from just past the first match must fail, so the notice appears exactly
    // once.
    EXPECT_EQ(errors.find(line, first + 1), std::string::npos) << errors;

    const std::string text = "copied without a session bus";
    const auto owner = copy_text(app, text);
    EXPECT_TRUE(eventually([&] { return is_stored(app, text); }));
}

} // namespace
} // namespace scrivlet::test
