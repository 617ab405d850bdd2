// The autostart entry in a private XDG_CONFIG_HOME: written from the launcher entry, checked
// by the desktop's own validator, read back from the file alone, and removed.
#include "platform/linux/spawn_launcher.hpp"
#include "platform/linux/xdg_autostart.hpp"
#include "support/answer_now.hpp"
#include "support/memory_secret_store.hpp"
#include "support/temp_data_home.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace scrivlet {
namespace {

namespace fs = std::filesystem;

// Reads the whole file into one string.
std::string file_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class XdgAutostartEntry : public testing::Test {
  protected:
    // Points XDG_CONFIG_HOME into the temporary home, so the entry the tests check sits under
    // root/config/autostart. The destructor unsets it again.
    XdgAutostartEntry() { ::setenv("XDG_CONFIG_HOME", (home.root() / "config").c_str(), 1); }
    ~XdgAutostartEntry() override { ::unsetenv("XDG_CONFIG_HOME"); }

    test::TempDataHome home;
    // The config home, then autostart, then the app id with .desktop added.
    fs::path entry = home.root() / "config" / "autostart" / "com.scrivlet.desktop.desktop";
    // A program path that needs the Exec line's quoting.
    platform::XdgAutostart autostart{file_text(SCRIVLET_DESKTOP_ENTRY_PATH),
                                     "/opt/my \"apps\" $HOME/100%/scrivlet"};
};

// The written entry keeps the launcher's identity lines, escapes the program path in Exec, adds
// --hidden, and carries no Actions or --show. desktop-file-validate must then accept it.
TEST_F(XdgAutostartEntry, IsTheLauncherEntryStartingInTheTray) {
    ASSERT_EQ(autostart.enabled().value(), false);
    ASSERT_TRUE(autostart.set_enabled(true));
    EXPECT_EQ(autostart.enabled().value(), true);

    const std::string text = file_text(entry);
    // Each expected line includes its newline, so each one matches as a whole line. The Exec line
    // has backslashes before the quote and dollar signs, and a doubled percent sign.
    for (const char* line : {"Name=Scrivlet\n", "Icon=com.scrivlet.desktop\n", "Type=Application\n",
                             "StartupWMClass=Scrivlet\n",
                             R"(Exec="/opt/my \\"apps\\" \\$HOME/100%%/scrivlet" --hidden)"
                             "\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    EXPECT_EQ(text.find("Actions"), std::string::npos) << text;
    EXPECT_EQ(text.find("--show"), std::string::npos) << text;
    const std::string validated = "desktop-file-validate '" + entry.string() + "' 2>&1";
    // std::system returns the validator's exit status, and 2>&1 merges its messages into the test
    // output.
    EXPECT_EQ(std::system(validated.c_str()), 0);
}

// A Hidden=true line reads as disabled, and enabling again must make the entry read as enabled.
// Disabling deletes the file, and a second disable still succeeds.
TEST_F(XdgAutostartEntry, TheFileAloneSaysWhetherItStarts) {
    ASSERT_TRUE(autostart.set_enabled(true));
    // Desktops switch an entry off by marking it hidden.
    std::ofstream(entry, std::ios::app) << "Hidden=true\n";
    EXPECT_EQ(autostart.enabled().value(), false);

    ASSERT_TRUE(autostart.set_enabled(true));
    EXPECT_EQ(autostart.enabled().value(), true);
    ASSERT_TRUE(autostart.set_enabled(false));
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_EQ(autostart.enabled().value(), false);
    EXPECT_TRUE(autostart.set_enabled(false)) << "removing what is gone already is no failure";
}

// Without login_start, the commands fail with a pointer to the desktop app. Once it is set, they
// answer from the file, so deleting the file reads as off.
TEST_F(XdgAutostartEntry, CommandsAnswerTheRecordAndNeedTheDesktopApp) {
    ImageTable images;
    platform::SpawnLauncher launcher;
    test::MemorySecretStore secrets;
    CommandContext context{
        .paths = home.paths(), .images = images, .launcher = launcher, .secrets = secrets};
    EXPECT_EQ(test::answer_now(context, "start_at_login_get", {}).error(),
              "Start at login is set in the desktop app");

    context.login_start = &autostart;
    EXPECT_EQ(test::answer_now(context, "start_at_login_set", {{"enabled", true}}).value(),
              R"({"enabled":true})");
    EXPECT_TRUE(fs::exists(entry));
    fs::remove(entry);
    EXPECT_EQ(test::answer_now(context, "start_at_login_get", {}).value(), R"({"enabled":false})");
}

} // namespace
} // namespace scrivlet
