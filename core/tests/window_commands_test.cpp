// The window commands' rules against a window whose operations can be made to fail; the
// real window is tested under Xvfb in shell/window_test.cpp.
#include "commands/command_table.hpp"
#include "commands/window_control.hpp"
#include "support/answer_now.hpp"
#include "support/command_world.hpp"

#include <gtest/gtest.h>

namespace scrivlet {
namespace {

using nlohmann::json;

// Records each request only when the matching *_works flag is true, and returns that flag, so a
// test can fail one step and see which earlier changes stayed.
struct FakeWindow final : WindowControl {
    bool resize_works = true, level_works = true, hide_works = true, hide_app_works = true;
    int width = 1280, height = 780;
    bool on_top = false, visible = true;

    bool resize(int w, int h) override {
        if (resize_works)
            std::tie(width, height) = std::pair(w, h);
        return resize_works;
    }
    bool set_always_on_top(bool value) override {
        if (level_works)
            on_top = value;
        return level_works;
    }
    void show_and_focus() override { visible = true; }
    bool hide() override {
        if (hide_works)
            visible = false;
        return hide_works;
    }
    // hide_application changes no state; its flag only decides the returned result.
    bool hide_application() override { return hide_app_works; }
    bool is_visible() const override { return visible; }
    void set_minimize_to_tray(bool) override {}
};

class WindowCommands : public testing::Test, protected test::CommandWorld {
  protected:
    // Points the shared command context at the fake, so commands reach it through context.window.
    WindowCommands() { context.window = &window; }

    FakeWindow window;

    // Flattens the answer to one string, either the JSON text on success or the failure message,
    // so tests compare both with EXPECT_EQ.
    std::string run(std::string_view name, const json& args = json::object()) {
        const auto answer = test::answer_now(context, name, args);
        return answer ? answer.value() : answer.error();
    }
};

// Enabling gives 420x360 on top. Disabling gives 1100x760, not the fake's starting 1280x780, and
// clears the level.
TEST_F(WindowCommands, StickyModeSetsSizeThenLevel) {
    EXPECT_EQ(run("set_sticky_mode", {{"enabled", true}}), "null");
    EXPECT_EQ(std::tuple(window.width, window.height, window.on_top), std::tuple(420, 360, true));
    EXPECT_EQ(run("set_sticky_mode", {{"enabled", false}}), "null");
    EXPECT_EQ(std::tuple(window.width, window.height, window.on_top), std::tuple(1100, 760, false));
}

// A failed resize leaves the level untouched, and a failed level change after a good resize keeps
// the new size. Each hide command fails when either hide step fails and succeeds only when both
// work.
TEST_F(WindowCommands, FailuresNameTheStepAndKeepWhatWasDone) {
    window.resize_works = false;
    EXPECT_EQ(run("set_sticky_mode", {{"enabled", true}}), "Unable to resize Scrivlet");
    EXPECT_FALSE(window.on_top);

    window.resize_works = true;
    window.level_works = false;
    EXPECT_EQ(run("set_sticky_mode", {{"enabled", true}}), "Unable to enable sticky note mode");
    EXPECT_EQ(std::pair(window.width, window.height), std::pair(420, 360));
    EXPECT_EQ(run("set_sticky_mode", {{"enabled", false}}), "Unable to disable sticky note mode");

    for (const char* name : {"hide_scrivlet", "dismiss_after_copy"}) {
        window.hide_works = false;
        EXPECT_EQ(run(name), "Unable to hide Scrivlet");
        window.hide_works = true;
        window.hide_app_works = false;
        EXPECT_EQ(run(name), "Unable to hide Scrivlet");
        window.hide_app_works = true;
        // Resets visibility so the success check shows that the command itself hid the window.
        window.visible = true;
        EXPECT_EQ(run(name), "null");
        EXPECT_FALSE(window.visible);
    }
}

TEST_F(WindowCommands, WithoutAWindowOnlyShowAndTheCloseChoiceSucceed) {
    // With a null window, the size and hide commands fail with the same messages that failing
    // steps give.
    context.window = nullptr;
    EXPECT_EQ(run("show_scrivlet"), "null");
    EXPECT_EQ(run("set_minimize_to_tray", {{"enabled", false}}), "null");
    EXPECT_EQ(run("set_sticky_mode", {{"enabled", true}}), "Unable to resize Scrivlet");
    EXPECT_EQ(run("hide_scrivlet"), "Unable to hide Scrivlet");
    EXPECT_EQ(run("dismiss_after_copy"), "Unable to hide Scrivlet");
}

} // namespace
} // namespace scrivlet
