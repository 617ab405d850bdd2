// open_external_target through scrivlet-command, with recording stubs as the only programs.
#include "support/stub_desktop.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace scrivlet {
namespace {

using Argv = std::vector<std::string>;

// Each test gets its own stub desktop. open sends the target and privateMode to the command as
// JSON.
class ExternalTarget : public testing::Test {
  protected:
    test::StubDesktop desktop;

    test::Outcome open(const std::string& target, bool private_mode) {
        const nlohmann::json args = {{"target", target}, {"privateMode", private_mode}};
        return desktop.run({"open_external_target", "-"}, args.dump());
    }
};

TEST_F(ExternalTarget, AcceptsOnlyWebAndMailAddressesWithinTheLimits) {
    desktop.add_recorder("xdg-open");
    const std::string long_prefix = "https://example.com/";
    // The accepted targets show the rules: lowercase http, https or mailto prefixes even with
    // nothing after them, spaces and tabs allowed, and up to 8192 bytes in all.
    const std::vector<std::string> accepted = {
        "https://",
        "http://",
        "mailto:",
        "mailto:a@b.c?subject=x y",
        "https://example.com/a\tb",
        long_prefix + std::string(8192 - long_prefix.size(), 'a'),
        "https://x/$(touch pwned); `id` | sh 'q' \"dq\" \\ -rf"};
    const std::vector<std::string> refused = {"HTTPS://example.com",
                                              " https://example.com",
                                              "ftp://example.com",
                                              "file:///etc/passwd",
                                              "data:text/html,hi",
                                              "-https://x",
                                              "https://a\nb",
                                              "https://a\rb",
                                              std::string("https://a\0b", 11),
                                              long_prefix +
                                                  std::string(8193 - long_prefix.size(), 'a'),
                                              "javascript:alert(1)",
                                              ""};
    for (const auto& target : refused) {
        const auto outcome = open(target, false);
        EXPECT_EQ(outcome.status, 1) << target;
        EXPECT_EQ(outcome.err, "Scrivlet refused an invalid external target\n") << target;
        // Private mode refuses the same targets with the same message.
        EXPECT_EQ(open(target, true).err, "Scrivlet refused an invalid external target\n");
    }
    for (const auto& target : accepted) {
        const auto outcome = open(target, false);
        EXPECT_EQ(outcome.status, 0) << target << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "null\n");
    }
    // The command answers null without the test waiting on the opener, so the records are awaited
    // by count. Sorting both sides makes the comparison independent of the order the calls were
    // recorded in.
    auto records = desktop.wait_for_records(accepted.size());
    ASSERT_EQ(records.size(), accepted.size()) << "no refused target may start anything";
    std::vector<Argv> expected;
    for (const auto& target : accepted)
        expected.push_back({(desktop.bin() / "xdg-open").string(), target});
    std::ranges::sort(records);
    std::ranges::sort(expected);
    EXPECT_EQ(records, expected);
    EXPECT_FALSE(std::filesystem::exists(desktop.root() / "home" / "pwned"));
}

TEST_F(ExternalTarget, NormalModeWithoutXdgOpenCannotOpen) {
    // With only a browser installed and no xdg-open, normal mode does not fall back to the
    // browser.
    desktop.add_recorder("chromium");
    const auto outcome = open("https://example.com", false);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Unable to open this item\n");
    // An xdg-open that exists but cannot start fails the same way.
    desktop.add_unstartable("xdg-open");
    EXPECT_EQ(open("https://example.com", false).err, "Unable to open this item\n");
}

// The failure shared by the private-mode tests when no browser could be started.
const std::string no_private_browser =
    "Private browsing needs Firefox, Chromium, Google Chrome or Brave; none could be started\n";

// The default browser when it has a private window, else the first one installed.
TEST(PrivateWindow, GoesToTheDefaultBrowserOrTheFirstInstalled) {
    struct Case {
        const char* what;
        std::string default_browser; // xdg-settings' answer; empty: no xdg-settings
        std::vector<std::string> installed;
        std::vector<std::string> unstartable;
        Argv expected; // program and its arguments before the address; empty: it fails
    };
    // The cases show the rules. A default that has a known private flag and can start is used
    // first. A packaged default goes through its packaging tool's run command, and only when that
    // tool is installed. Otherwise the first installed candidate in a fixed order is used,
    // whatever order the test installs them in. Programs that cannot start are passed over.
    for (const Case& c : std::vector<Case>{
             {"nothing installed", "", {}, {}, {}},
             {"order of the Chromium family",
              "",
              {"chromium-browser", "google-chrome-stable", "chromium"},
              {},
              {"chromium", "--incognito"}},
             {"Firefox before Chrome",
              "",
              {"google-chrome-stable", "brave-browser", "firefox-esr"},
              {},
              {"firefox-esr", "--private-window"}},
             {"default Firefox",
              "firefox.desktop\n",
              {"firefox"},
              {},
              {"firefox", "--private-window"}},
             {"default Chrome before Firefox",
              "google-chrome.desktop\n",
              {"firefox", "google-chrome"},
              {},
              {"google-chrome", "--incognito"}},
             {"default Edge",
              "microsoft-edge.desktop\n",
              {"chromium", "microsoft-edge"},
              {},
              {"microsoft-edge", "--inprivate"}},
             {"default without a known private window",
              "org.gnome.Epiphany.desktop\n",
              {"brave-browser", "chromium"},
              {},
              {"chromium", "--incognito"}},
             {"default not installed",
              "brave-browser.desktop\n",
              {"google-chrome"},
              {},
              {"google-chrome", "--incognito"}},
             {"one that cannot start is passed over",
              "firefox.desktop\n",
              {"brave-browser"},
              {"firefox", "chromium"},
              {"brave-browser", "--incognito"}},
             {"default Firefox snap",
              "firefox_firefox.desktop\n",
              {"chromium", "snap"},
              {},
              {"snap", "run", "firefox", "--private-window"}},
             {"default Chromium snap",
              "chromium_chromium.desktop\n",
              {"firefox", "snap"},
              {},
              {"snap", "run", "chromium", "--incognito"}},
             {"default snap without snap",
              "firefox_firefox.desktop\n",
              {"chromium"},
              {},
              {"chromium", "--incognito"}},
             {"default Firefox flatpak",
              "org.mozilla.firefox.desktop\n",
              {"chromium", "flatpak"},
              {},
              {"flatpak", "run", "org.mozilla.firefox", "--private-window"}},
             {"default Chromium flatpak",
              "org.chromium.Chromium.desktop\n",
              {"firefox", "flatpak"},
              {},
              {"flatpak", "run", "org.chromium.Chromium", "--incognito"}},
             {"default Chrome flatpak",
              "com.google.Chrome.desktop\n",
              {"flatpak"},
              {},
              {"flatpak", "run", "com.google.Chrome", "--incognito"}},
             {"default Brave flatpak",
              "com.brave.Browser.desktop\n",
              {"flatpak"},
              {},
              {"flatpak", "run", "com.brave.Browser", "--incognito"}},
             {"default Edge flatpak",
              "com.microsoft.Edge.desktop\n",
              {"flatpak"},
              {},
              {"flatpak", "run", "com.microsoft.Edge", "--inprivate"}},
             {"default flatpak without flatpak",
              "com.google.Chrome.desktop\n",
              {"firefox"},
              {},
              {"firefox", "--private-window"}},
         }) {
        SCOPED_TRACE(c.what);
        test::StubDesktop desktop;
        // With no printer, the command finds no xdg-settings at all.
        if (!c.default_browser.empty())
            desktop.add_printer("xdg-settings", c.default_browser);
        for (const auto& name : c.installed)
            desktop.add_recorder(name);
        // Unstartable stubs exist but fail to start, so the next candidate must be chosen.
        for (const auto& name : c.unstartable)
            desktop.add_unstartable(name);
        const nlohmann::json args = {{"target", "mailto:someone@example.com"},
                                     {"privateMode", true}};
        const auto outcome = desktop.run({"open_external_target", "-"}, args.dump());
        if (c.expected.empty()) {
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.err, no_private_browser);
            continue;
        }
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const auto records = desktop.wait_for_records(1);
        ASSERT_EQ(records.size(), 1u);
        Argv expected = c.expected;
        // Records hold full stub paths, so the expected program gets the bin directory prefix, and
        // the address is appended last.
        expected.front() = (desktop.bin() / expected.front()).string();
        expected.push_back("mailto:someone@example.com");
        EXPECT_EQ(records[0], expected);
    }
}

// A browser that refuses at once is a failure, and no second browser opens the address.
TEST_F(ExternalTarget, PrivateModeReportsABrowserThatFailsAtOnce) {
    desktop.add_printer("xdg-settings", "firefox.desktop\n");
    // The default's stub is given 1 as its second argument. The test expects its single record and
    // the failure message, while the startable second browser is never recorded.
    desktop.add_recorder("firefox", 1);
    desktop.add_recorder("chromium");
    const auto outcome = open("https://example.com", true);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, no_private_browser);
    // records() is read at once rather than awaited, because the command has already returned and
    // a second start would already show.
    const auto records = desktop.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].front(), (desktop.bin() / "firefox").string());
}

// The command answers while the browser still runs; what the browser does later is its own.
TEST_F(ExternalTarget, PrivateModeDoesNotWaitForTheBrowserToClose) {
    // The lingering stub keeps running, yet the command must return status 0 with its one record.
    desktop.add_lingerer("firefox");
    const auto outcome = open("https://example.com", true);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(desktop.records().size(), 1u);
    // release lets the lingering stub end once the checks are done.
    desktop.release();
}

} // namespace
} // namespace scrivlet
