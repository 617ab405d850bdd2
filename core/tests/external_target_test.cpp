// open_external_target through scrivlet-command, with recording stubs as the only programs.
#include "support/stub_desktop.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace scrivlet {
namespace {

using Argv = std::vector<std::string>;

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
        EXPECT_EQ(open(target, true).err, "Scrivlet refused an invalid external target\n");
    }
    for (const auto& target : accepted) {
        const auto outcome = open(target, false);
        EXPECT_EQ(outcome.status, 0) << target << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "null\n");
    }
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
    desktop.add_recorder("chromium");
    const auto outcome = open("https://example.com", false);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Unable to open this item\n");
    desktop.add_unstartable("xdg-open");
    EXPECT_EQ(open("https://example.com", false).err, "Unable to open this item\n");
}

TEST_F(ExternalTarget, PrivateModeStartsTheFirstBrowserFoundIncognito) {
    const auto without = open("https://example.com", true);
    EXPECT_EQ(without.status, 1);
    EXPECT_EQ(without.err, "Private browsing requires Google Chrome on this Mac\n");

    desktop.add_recorder("xdg-open");
    desktop.add_recorder("chromium-browser");
    desktop.add_recorder("chromium");
    desktop.add_recorder("google-chrome-stable");
    ASSERT_EQ(open("mailto:someone@example.com", true).status, 0);
    const auto records = desktop.wait_for_records(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (Argv{(desktop.bin() / "google-chrome-stable").string(), "--incognito",
                                "mailto:someone@example.com"}));
}

TEST_F(ExternalTarget, PrivateModeReportsABrowserThatCannotStart) {
    desktop.add_unstartable("google-chrome");
    desktop.add_recorder("chromium");
    const auto outcome = open("https://example.com", true);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Private browsing requires Google Chrome on this Mac\n");
}

} // namespace
} // namespace scrivlet
