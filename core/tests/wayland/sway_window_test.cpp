// The real app natively on a headless sway (scripts/with-sway-session.sh): a launch that
// hands over an activation token, as a launcher does, brings the window to the front.
#include "shell/desktop_user.hpp"
#include "wayland/wayland_user.hpp"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace scrivlet::test {
namespace {

TEST(SwayWindow, ALaunchWithAnActivationTokenFocusesTheWindowBehindAnother) {
    const AppUnderTest app({}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    ASSERT_EQ(app.launch({"--show"}).status, 0);
    ASSERT_TRUE(eventually([] { return sway_focused_title() == "Scrivlet"; }))
        << sway_focused_title();
    const OtherWaylandWindow other;
    ASSERT_TRUE(eventually([] { return sway_focused_title() == "Other"; })) << sway_focused_title();

    // Without a token the compositor refuses the focus to a window that asks for it.
    ASSERT_EQ(app.launch({"--show"}).status, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(sway_focused_title(), "Other");

    const std::string token = shell_output(SCRIVLET_ACTIVATION_TOKEN_PATH);
    ASSERT_FALSE(token.empty());
    ::setenv("XDG_ACTIVATION_TOKEN", token.c_str(), 1);
    const auto launch = app.launch({"--show"});
    ::unsetenv("XDG_ACTIVATION_TOKEN");
    ASSERT_EQ(launch.status, 0) << launch.errors;
    EXPECT_TRUE(eventually([] { return sway_focused_title() == "Scrivlet"; }))
        << sway_focused_title();
}

} // namespace
} // namespace scrivlet::test
