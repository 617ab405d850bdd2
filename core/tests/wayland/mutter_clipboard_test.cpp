// The real app on a headless mutter (GNOME's compositor, scripts/with-mutter-session.sh),
// which offers no data-control protocol: Scrivlet runs as an X11 program on XWayland,
// where mutter hands it every copy of the Wayland clients, whichever window is focused.
#include "shell/desktop_user.hpp"
#include "wayland/wayland_user.hpp"

#include <gtest/gtest.h>

namespace scrivlet::test {
namespace {

// The process owning the X11 window with the focus; 0 while a Wayland window has it.
int active_x11_pid() {
    return std::atoi(shell_output("xdotool getactivewindow getwindowpid 2>/dev/null").c_str());
}

TEST(MutterClipboard, RunsOnXWaylandAndReportsWhatTheSessionAllows) {
    const AppUnderTest app({}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    const std::string errors = app.standard_error();
    EXPECT_NE(errors.find("Scrivlet runs on XWayland: this Wayland compositor offers no "
                          "data-control protocol"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("global shortcuts are not available in this Wayland session"),
              std::string::npos)
        << errors;
    EXPECT_EQ(app.invoke("shell.capabilities"), resolves({{"announcesChanges", true},
                                                          {"capturesUnfocused", true},
                                                          {"globalShortcuts", false}}));
    EXPECT_EQ(text_of(app, ".home-summary__status"), "Watching clipboard");
}

TEST(MutterClipboard, CopiesWhileHiddenAndWhileAnotherWindowIsFocusedAreStored) {
    const AppUnderTest app({}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    wl_copy(quoted("copied while Scrivlet is hidden"));
    EXPECT_TRUE(eventually([&] { return is_stored(app, "copied while Scrivlet is hidden"); }));

    ASSERT_EQ(app.launch({"--show"}).status, 0);
    ASSERT_TRUE(eventually([&] { return active_x11_pid() == app.pid(); }));
    const OtherWaylandWindow other;
    ASSERT_TRUE(eventually([] { return active_x11_pid() == 0; }));
    wl_copy(quoted("copied while another window is focused"));
    EXPECT_TRUE(
        eventually([&] { return is_stored(app, "copied while another window is focused"); }));
    EXPECT_EQ(active_x11_pid(), 0);
}

TEST(MutterClipboard, PageWritesAreReadByWaylandClients) {
    const AppUnderTest app({}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    const std::string text = "héllo\nwörld ✓";
    EXPECT_EQ(app.invoke("clipboard.writeText", {{"text", text}}), resolves(nullptr));
    EXPECT_TRUE(eventually([&] { return shell_output("wl-paste --no-newline") == text; }));
}

// With GDK_BACKEND=wayland the user keeps GTK's own clipboard, which mutter shows only to
// the focused window: the shell and the page must say so rather than claim a watch.
TEST(MutterClipboard, ForcedOntoWaylandItSaysCopiesAreSeenOnlyWhileFocused) {
    const AppUnderTest app({{"GDK_BACKEND", "wayland"}}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    const std::string errors = app.standard_error();
    EXPECT_NE(errors.find("Scrivlet uses the display backend that GDK_BACKEND names (wayland)"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Scrivlet sees copies only while its window is focused: the Wayland "
                          "compositor offers no data-control protocol"),
              std::string::npos)
        << errors;
    EXPECT_EQ(app.invoke("shell.capabilities"), resolves({{"announcesChanges", false},
                                                          {"capturesUnfocused", false},
                                                          {"globalShortcuts", false}}));
    EXPECT_EQ(text_of(app, ".home-summary__status"),
              "Clipboard seen only while Scrivlet is focused");
    ASSERT_TRUE(click(app, ".mode-tabs button", "Clipboard"));
    EXPECT_TRUE(eventually([&] { return text_of(app, ".focus-notice").has_value(); }));
}

// mutter gives the clipboard only to the focused client and tells a refused one nothing:
// the write says so instead of resolving.
TEST(MutterClipboard, ForcedOntoWaylandAWriteWhileUnfocusedFails) {
    const AppUnderTest app({{"GDK_BACKEND", "wayland"}}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    wl_copy(quoted("copied before"));
    const auto refused = app.invoke("clipboard.writeText", {{"text", "written while hidden"}});
    EXPECT_EQ(refused, rejects("Unable to write to the clipboard: this Wayland session takes "
                               "clipboard writes only while Scrivlet's window is focused"));
    EXPECT_EQ(shell_output("wl-paste --no-newline"), "copied before");

    ASSERT_EQ(app.launch({"--show"}).status, 0);
    EXPECT_TRUE(eventually([&] {
        return app.invoke("clipboard.writeText", {{"text", "written while focused"}}) ==
               resolves(nullptr);
    }));
    EXPECT_TRUE(eventually(
        [&] { return shell_output("wl-paste --no-newline") == "written while focused"; }));
}

} // namespace
} // namespace scrivlet::test
