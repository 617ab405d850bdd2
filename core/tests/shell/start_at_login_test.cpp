// "Start at login" through the real app: the autostart entry in its private XDG_CONFIG_HOME
// is written, read back from the file alone, and removed.
#include "shell/app_under_test.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;

TEST(StartAtLogin, WritesAndRemovesTheAutostartEntry) {
    const AppUnderTest app;
    const fs::path entry = app.root() / "config" / "autostart" / "com.scrivlet.desktop.desktop";
    EXPECT_EQ(app.invoke("start_at_login_get"), resolves({{"enabled", false}}));

    EXPECT_EQ(app.invoke("start_at_login_set", {{"enabled", true}}), resolves({{"enabled", true}}));
    std::stringstream text;
    text << std::ifstream(entry).rdbuf();
    EXPECT_NE(text.str().find("\nExec=\"" + fs::canonical(SCRIVLET_PROBE_PATH).string() +
                              "\" --hidden\n"),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("\nName=Scrivlet\n"), std::string::npos) << text.str();

    // The file is the truth, whoever removes it.
    fs::remove(entry);
    EXPECT_EQ(app.invoke("start_at_login_get"), resolves({{"enabled", false}}));
    EXPECT_EQ(app.invoke("start_at_login_set", {{"enabled", true}}), resolves({{"enabled", true}}));
    EXPECT_EQ(app.invoke("start_at_login_set", {{"enabled", false}}),
              resolves({{"enabled", false}}));
    EXPECT_FALSE(fs::exists(entry));
}

} // namespace
} // namespace scrivlet::test
