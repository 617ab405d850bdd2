// Settings the core acts on, in the real app: closing the window quits when the user does
// not keep Scrivlet in the tray.
#include "shell/desktop_user.hpp"
#include "shell/x11_window.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace scrivlet::test {
namespace {

using nlohmann::json;

constexpr const char* settings_key = "scrivlet:settings:v1";

json stored_settings(const AppUnderTest& app) {
    return page(app, std::string("return JSON.parse(localStorage.getItem('") + settings_key +
                         "') ?? '{}')");
}

TEST(AppSettings, WithMinimiseToTrayOffClosingQuitsAndKeepsTheNoteTypedJustBefore) {
    AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    ASSERT_TRUE(click(app, "button[aria-label='Settings']", ""));
    ASSERT_TRUE(eventually([&] { return click(app, "label", "Minimise to tray"); }));
    ASSERT_TRUE(
        eventually([&] { return stored_settings(app).value("minimizeToTray", true) == false; }));

    EXPECT_EQ(app.launch({"--toggle", "sticky"}).status, 0);
    shell_output("xdotool windowactivate --sync " + std::to_string(app.x_window()));
    ASSERT_TRUE(eventually([&] {
        return page(app, "return document.hasFocus() && document.activeElement.matches("
                         "\"[aria-label='Sticky note']\")") == true;
    })) << "the sticky note has no focus";
    // Typed 50 ms before closing: the autosave, 180 ms after the last key, is still waiting.
    const std::string note = "Water the ferns on Friday";
    shell_output("xdotool type --delay 15 '" + note + "'; sleep 0.05");
    request_close(app.x_window());
    ASSERT_EQ(app.wait_for_exit(5000), 0);

    const auto rows = stored_rows(app);
    EXPECT_TRUE(std::ranges::any_of(
        rows, [&](const Row& row) { return row.raw_content.find(note) != std::string::npos; }));
}

} // namespace
} // namespace scrivlet::test
