// Settings as the settings screen keeps them, changed with the real pointer and keyboard,
// across a restart and a kill that comes right after the change.
#include "shell/desktop_user.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <string>

namespace scrivlet::test {
namespace {

using nlohmann::json;

// The row of the settings screen labelled `label`, as a page expression.
std::string row(const std::string& label) {
    return "[...document.querySelectorAll('.settings-row')].find((row) => "
           "row.querySelector('.settings-row__label')?.textContent === " +
           json(label).dump() + ")";
}

// Presses the element `expression` names with the real pointer, in its middle.
bool press(const AppUnderTest& app, const std::string& expression) {
    const auto at = page(app, "const element = " + expression + R"js(;
        if (!element) return null;
        element.scrollIntoView({ block: 'center' });
        const box = element.getBoundingClientRect();
        return [Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];)js");
    if (!at.is_array())
        return false;
    shell_output("xdotool mousemove --window " + std::to_string(app.x_window()) + " " +
                 at[0].dump() + " " + at[1].dump() + " click 1");
    return true;
}

// Replaces the text of the focused field as typed on the keyboard, at a person's pace: typed
// 20 ms apart, keys were lost here.
void type_over(const AppUnderTest& app, const std::string& text) {
    shell_output("xdotool windowactivate --sync " + std::to_string(app.x_window()) +
                 " key ctrl+a type --delay 120 " + text);
}

// Opens the settings screen with its shortcut, Ctrl+comma, as pressed on the keyboard.
bool open_settings(const AppUnderTest& app) {
    shell_output("xdotool windowactivate --sync " + std::to_string(app.x_window()) +
                 " key ctrl+comma");
    return eventually([&] { return text_of(app, ".settings__heading") == "Settings"; });
}

// What the settings screen shows of the three settings changed here.
json shown(const AppUnderTest& app) {
    return page(app, "return { theme: document.querySelector('[aria-label=Theme] "
                     "input:checked')?.nextElementSibling.textContent, maxClips: "
                     "document.querySelector(\"input[aria-label='Maximum clips']\")?.value, "
                     "sourceShown: " +
                         row("Show source application") + "?.querySelector('input').checked };");
}

// The brightness (0 to 255) of the window's pixel at (8, 8), as the screen shows it.
int brightness(const AppUnderTest& app) {
    const std::string pixel = shell_output("import -window " + std::to_string(app.x_window()) +
                                           " -crop 1x1+8+8 -colorspace Gray -depth 8 txt:- | "
                                           "grep -o 'gray([0-9]*' | tr -dc 0-9");
    return pixel.empty() ? -1 : std::stoi(pixel);
}

constexpr int dark_below = 80;
constexpr int light_above = 170;

TEST(Settings, ChangedOnScreenSurviveARestartAndAKillRightAfterTheChange) {
    AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    ASSERT_TRUE(open_settings(app));
    const json defaults = {{"theme", "System"}, {"maxClips", "1000"}, {"sourceShown", true}};
    ASSERT_EQ(shown(app), defaults);
    const int light = brightness(app);
    ASSERT_GT(light, light_above) << "the default theme is light here";

    ASSERT_TRUE(press(app, "[...document.querySelectorAll('[aria-label=Theme] label')].find("
                           "(label) => label.textContent === 'Dark')"));
    ASSERT_TRUE(press(app, "document.querySelector(\"input[aria-label='Maximum clips']\")"));
    type_over(app, "250");
    ASSERT_TRUE(press(app, row("Show source application") + "?.querySelector('input')"));
    const json changed = {{"theme", "Dark"}, {"maxClips", "250"}, {"sourceShown", false}};
    ASSERT_TRUE(eventually([&] { return shown(app) == changed; })) << shown(app).dump();
    EXPECT_TRUE(eventually([&] { return brightness(app) < dark_below; })) << brightness(app);

    app.stop();
    app.start();
    ASSERT_TRUE(history_ready(app));
    EXPECT_TRUE(eventually([&] { return brightness(app) < dark_below; })) << brightness(app);
    ASSERT_TRUE(open_settings(app));
    EXPECT_EQ(shown(app), changed);

    // Back to the light theme and a new maximum, killed as soon as the screen shows them.
    ASSERT_TRUE(press(app, "[...document.querySelectorAll('[aria-label=Theme] label')].find("
                           "(label) => label.textContent === 'Light')"));
    ASSERT_TRUE(press(app, "document.querySelector(\"input[aria-label='Maximum clips']\")"));
    type_over(app, "75");
    const json killed = {{"theme", "Light"}, {"maxClips", "75"}, {"sourceShown", false}};
    ASSERT_TRUE(eventually([&] { return shown(app) == killed; })) << shown(app).dump();
    ::kill(app.pid(), SIGKILL);
    app.wait_for_exit();
    app.start();
    ASSERT_TRUE(history_ready(app));
    ASSERT_TRUE(open_settings(app));
    EXPECT_EQ(shown(app), killed);
    // Looked at once the settings are shown, so that a light first drawing cannot pass for it.
    EXPECT_TRUE(eventually([&] { return brightness(app) > light_above; })) << brightness(app);
}

} // namespace
} // namespace scrivlet::test
