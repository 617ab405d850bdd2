// Roads of the real binary driven from outside, as a user goes them: the global shortcuts
// summon and hide the compact views, typing on the sticky note stores a note, and smart
// actions on a copied text reach the programs they hand it to (recording stubs first on
// PATH, so that no real browser or terminal starts).
#include "shell/desktop_user.hpp"
#include "shell/x11_window.hpp"
#include "support/stub_desktop.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;

void press(const std::string& keys) {
    shell_output("xdotool key --clearmodifiers " + keys);
}

bool shows(const AppUnderTest& app, const std::string& selector) {
    return eventually([&] { return text_of(app, selector).has_value(); });
}

bool is_compact_and_above(const AppUnderTest& app) {
    return eventually([&] {
        const auto facts = window_facts(app.x_window());
        return facts.viewable && facts.width == 420 && facts.height == 360 && facts.above;
    });
}

TEST(Modes, ShortcutsSummonAndHideTheCompactViewsAndTheStickyNoteSavesWhatIsTyped) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    press("super+shift+v");
    EXPECT_TRUE(is_compact_and_above(app));
    EXPECT_TRUE(shows(app, "main[aria-label='Clipboard history']"));

    press("super+shift+v");
    EXPECT_TRUE(is_viewable(app, false));

    press("super+shift+n");
    EXPECT_TRUE(is_compact_and_above(app));
    ASSERT_TRUE(eventually([&] {
        return app.eval("return document.hasFocus() && document.activeElement.matches("
                        "\"[aria-label='Sticky note']\")")["value"] == true;
    })) << "the sticky editor has no focus";
    shell_output("xdotool type --delay 20 'Buy oat milk'");
    EXPECT_TRUE(eventually([&] {
        const auto saved = note_rows(app);
        return saved.size() == 1 && saved.front().normalized_content == "Buy oat milk";
    })) << note_rows(app).size();
    EXPECT_TRUE(eventually([&] { return text_of(app, ".toast") == "Note saved"; }));

    press("super+shift+comma");
    EXPECT_TRUE(shows(app, "section[aria-label='Credentials']"));
    EXPECT_TRUE(is_compact_and_above(app));
}

// Scrivlet with the stub programs first on PATH and a Downloads folder named in its
// user-dirs.dirs.
class ActionDesktop {
  public:
    ActionDesktop() : m_app(stubbed_environment()) {
        fs::create_directories(downloads());
        std::ofstream(m_app.root() / "config" / "user-dirs.dirs")
            << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n";
    }

    const AppUnderTest& app() const { return m_app; }
    const StubDesktop& stubs() const { return m_stubs; }
    fs::path downloads() const { return m_app.root() / "home" / "Downloads"; }

    // Copies `text` in another program, waits until it is captured, and opens its entry
    // from the clipboard timeline.
    void open_copied(const std::string& text) {
        ASSERT_TRUE(history_ready(m_app));
        m_copied = copy_text(m_app, text);
        ASSERT_TRUE(eventually([&] { return is_stored(m_app, text); })) << "not captured: " << text;
        ASSERT_TRUE(eventually([&] { return click(m_app, ".mode-tabs__tab", "Clipboard"); }));
        ASSERT_TRUE(eventually([&] { return click(m_app, ".timeline-entry", trim(text)); }));
        ASSERT_TRUE(shows(m_app, ".clip-modal .smart-panel"));
    }

    // The recorded start of `program`, once there is one.
    std::vector<std::string> started(const std::string& program) const {
        std::vector<std::string> found;
        eventually([&] {
            for (const auto& argv : m_stubs.records())
                if (!argv.empty() && argv.front() == (m_stubs.bin() / program).string())
                    found = argv;
            return !found.empty();
        });
        return found;
    }

  private:
    static std::string trim(const std::string& text) {
        const auto first = text.find_first_not_of(' ');
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    }

    // The user's default browser is Chrome, though Firefox comes first among the others, and
    // their terminal is kitty.
    std::map<std::string, std::string> stubbed_environment() {
        // The terminals only record: one that ran its command would run rm -rf here.
        for (const char* program :
             {"xdg-open", "firefox", "google-chrome", "x-terminal-emulator", "kitty"})
            m_stubs.add_recorder(program);
        m_stubs.add_printer("xdg-settings", "google-chrome.desktop\n");
        return {{"PATH", m_stubs.bin().string()}, {"TERMINAL", "kitty"}};
    }

    StubDesktop m_stubs;
    AppUnderTest m_app;
    std::unique_ptr<Copied> m_copied;
};

const std::string link = "https://example.org/guide?page=2";
const std::string destructive_command = "  rm -rf ./build  ";

struct LinkCase {
    std::string button;
    std::string program;
    std::vector<std::string> arguments;
    std::string notice;
};

TEST(Actions, OpenAndPrivateHandTheCopiedLinkToTheBrowser) {
    ActionDesktop desktop;
    ASSERT_NO_FATAL_FAILURE(desktop.open_copied(link));
    const std::vector<LinkCase> cases = {
        {"Open", "xdg-open", {link}, "Opened"},
        {"Private", "google-chrome", {"--incognito", link}, "Opened in a private browser window"},
    };
    for (const auto& [button, program, arguments, notice] : cases) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(click(desktop.app(), ".smart-action", button));
        auto argv = desktop.started(program);
        ASSERT_FALSE(argv.empty()) << program << " was not started";
        argv.erase(argv.begin());
        EXPECT_EQ(argv, arguments);
        EXPECT_TRUE(eventually([&] {
            return text_of(desktop.app(), ".smart-panel__notice") == notice;
        })) << text_of(desktop.app(), ".smart-panel__notice").value_or("no notice");
    }
}

TEST(Actions, RunInTerminalWaitsForTheRedConfirmationThenHandsOverTheTrimmedCommand) {
    ActionDesktop desktop;
    const AppUnderTest& app = desktop.app();
    ASSERT_NO_FATAL_FAILURE(desktop.open_copied(destructive_command));

    ASSERT_TRUE(click(app, ".smart-action--destructive", "Run in Terminal"));
    ASSERT_TRUE(shows(app, ".smart-confirm--destructive"));
    EXPECT_EQ(text_of(app, ".smart-confirm__heading"), "Potentially destructive command");
    EXPECT_EQ(text_of(app, ".smart-confirm__command"), "rm -rf ./build");
    EXPECT_TRUE(desktop.stubs().records().empty()) << "ran before the confirmation";

    ASSERT_TRUE(click(app, ".smart-confirm__run", "I understand, run"));
    const auto argv = desktop.started("kitty");
    ASSERT_FALSE(argv.empty()) << "no terminal was started";
    EXPECT_EQ(argv.back(), "rm -rf ./build");
    EXPECT_TRUE(eventually(
        [&] { return text_of(app, ".smart-panel__notice") == "Command opened in Terminal"; }));
    EXPECT_FALSE(text_of(app, ".smart-confirm").has_value());
}

// Watching a started browser for an early failure takes about a second, during which the
// window answers the page's other calls.
TEST(Actions, TheWindowAnswersOtherCallsWhileABrowserIsWatched) {
    StubDesktop stubs;
    stubs.add_lingerer("firefox");
    const AppUnderTest app({{"PATH", stubs.bin().string()}});
    ASSERT_TRUE(history_ready(app));
    const auto order = app.eval(
        "const order = [];\n"
        "const opened = window.__SCRIVLET__.invoke('open_external_target', "
        "{target: 'https://example.org/', privateMode: true}).then(() => order.push('opened'));\n"
        "await window.__SCRIVLET__.invoke('window.isVisible');\n"
        "order.push('answered');\n"
        "await opened;\n"
        "return order;");
    stubs.release();
    EXPECT_EQ(order["value"], nlohmann::json({"answered", "opened"})) << order;
    EXPECT_EQ(stubs.records().size(), 1u);
}

std::string content_of(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Actions, SaveWritesTheFileIntoTheDownloadsFolderNamedAtTheTime) {
    ActionDesktop desktop;
    const AppUnderTest& app = desktop.app();
    ASSERT_NO_FATAL_FAILURE(desktop.open_copied(destructive_command));

    // Clicks "Save Command" and answers the path that the notice names.
    const auto save = [&](const std::string& previous_notice) -> fs::path {
        if (!click(app, ".smart-action", "Save Command"))
            return {};
        std::string notice;
        eventually([&] {
            notice = text_of(app, ".smart-panel__notice").value_or("");
            return !notice.empty() && notice != previous_notice;
        });
        std::smatch match;
        if (!std::regex_match(notice, match,
                              std::regex("Saved to (.*/scrivlet-command-[0-9]+\\.sh)")))
            ADD_FAILURE() << notice << text_of(app, ".smart-panel__error").value_or("");
        return match.empty() ? fs::path() : fs::path(match[1].str());
    };

    const fs::path first = save("");
    EXPECT_EQ(first.parent_path(), desktop.downloads());
    EXPECT_EQ(content_of(first), "rm -rf ./build\n");

    // The user moves the Downloads folder while Scrivlet runs; the next file goes there.
    const fs::path moved = app.root() / "home" / "Moved Downloads";
    fs::create_directories(moved);
    std::ofstream(app.root() / "config" / "user-dirs.dirs")
        << "XDG_DOWNLOAD_DIR=\"$HOME/Moved Downloads\"\n";
    const fs::path second = save("Saved to " + first.string());
    EXPECT_EQ(second.parent_path(), moved);
    EXPECT_EQ(content_of(second), "rm -rf ./build\n");
}

} // namespace
} // namespace scrivlet::test
