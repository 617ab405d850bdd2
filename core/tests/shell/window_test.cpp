// Window `main` of the real binary under Xvfb and a window manager: its geometry, the
// window modes through the bridge, hide and show, focus handed back, the close veto and Ctrl+Q.
#include "shell/app_under_test.hpp"
#include "shell/desktop_user.hpp"
#include "shell/x11_window.hpp"

#include <gtest/gtest.h>

namespace scrivlet::test {
namespace {

using nlohmann::json;

// Polls until both the width and the height match. The retries cover a window manager that resizes
// a moment after the request.
bool has_size(const AppUnderTest& app, int width, int height) {
    return eventually([&] {
        const auto facts = window_facts(app.x_window());
        return facts.width == width && facts.height == height;
    });
}

// The initial size is read from xwininfo and the minimum size from WM_NORMAL_HINTS. The minimum
// check matches xprop's exact wording, so the test fails if that wording changes.
TEST(Window, OpensAtItsInitialSizeWithItsMinimumSize) {
    const AppUnderTest app;
    EXPECT_TRUE(has_size(app, 1280, 780));
    const auto facts = window_facts(app.x_window());
    EXPECT_TRUE(facts.viewable);
    EXPECT_FALSE(facts.above);
    EXPECT_NE(facts.normal_hints.find("program specified minimum size: 360 by 240"),
              std::string::npos)
        << facts.normal_hints;
}

TEST(Window, StickyModeFloatsSmallAndNormalModeIsNotTheInitialSize) {
    const AppUnderTest app;
    // Enabling sticky mode twice must resolve both times, and must still end at the 420 by 360
    // size.
    for (int call = 0; call < 2; ++call)
        EXPECT_EQ(app.invoke("set_sticky_mode", {{"enabled", true}}), resolves(nullptr));
    EXPECT_TRUE(has_size(app, 420, 360));
    EXPECT_TRUE(eventually([&] { return window_facts(app.x_window()).above; }));

    // Hidden and shown again, it is still small and floating.
    EXPECT_EQ(app.invoke("hide_scrivlet"), resolves(nullptr));
    // Hiding is checked on both sides: the X server must stop reporting the window as viewable,
    // and the page's window.isVisible must answer false.
    EXPECT_TRUE(is_viewable(app, false));
    EXPECT_EQ(app.invoke("window.isVisible"), resolves(false));
    EXPECT_EQ(app.invoke("show_scrivlet"), resolves(nullptr));
    EXPECT_TRUE(is_viewable(app, true));
    EXPECT_EQ(app.invoke("window.isVisible"), resolves(true));
    EXPECT_TRUE(has_size(app, 420, 360));
    EXPECT_TRUE(eventually([&] { return window_facts(app.x_window()).above; }));

    EXPECT_EQ(app.invoke("set_sticky_mode", {{"enabled", false}}), resolves(nullptr));
    // Leaving sticky mode gives 1100 by 760, not the 1280 by 780 the window opened with. Normal
    // mode therefore has a size of its own.
    EXPECT_TRUE(has_size(app, 1100, 760));
    EXPECT_TRUE(eventually([&] { return !window_facts(app.x_window()).above; }));
}

TEST(Window, CloseRequestHidesAndShowBringsBackTheSamePage) {
    AppUnderTest app;
    // The marker lives only in the loaded page. A reload on show would lose it, so reading "kept"
    // afterwards shows the page was kept.
    app.eval("window.pageMarker = 'kept'; return null");
    request_close(app.x_window());
    EXPECT_TRUE(is_viewable(app, false));
    // A close request only hides the window; the process must still be running.
    EXPECT_TRUE(app.running());

    EXPECT_EQ(app.invoke("show_scrivlet"), resolves(nullptr));
    EXPECT_TRUE(is_viewable(app, true));
    EXPECT_EQ(app.eval("return window.pageMarker")["value"], "kept");
}

TEST(Window, DismissAfterCopyHidesTheWindowAndHandsFocusBack) {
    const AppUnderTest app;
    const OtherWindow other;
    // Another window is made active first so that there is a focus to hand back. --sync waits
    // until the activation is done.
    shell_output("xdotool windowactivate --sync " + std::to_string(other.id()));
    ASSERT_TRUE(eventually([&] { return active_window() == other.id(); }));
    EXPECT_EQ(app.invoke("show_scrivlet"), resolves(nullptr));
    ASSERT_TRUE(eventually([&] { return active_window() == app.x_window(); }));

    EXPECT_EQ(app.invoke("dismiss_after_copy"), resolves(nullptr));
    EXPECT_TRUE(is_viewable(app, false));
    EXPECT_TRUE(eventually([&] { return active_window() == other.id(); })) << active_window();
}

TEST(Window, ControlQEndsTheProcessWithStatusZero) {
    AppUnderTest app;
    // The window is activated first so that the key goes to it. --clearmodifiers keeps any held
    // modifier from changing the combination.
    shell_output("xdotool windowactivate --sync " + std::to_string(app.x_window()) +
                 " key --clearmodifiers ctrl+q");
    EXPECT_EQ(app.wait_for_exit(), 0);
}

} // namespace
} // namespace scrivlet::test
