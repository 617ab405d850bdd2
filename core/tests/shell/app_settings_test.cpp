// Settings the core acts on, in the real app: closing the window quits when the user does
// not keep Scrivlet in the tray, and the kept days move old clips to the trash at start.
#include "shell/desktop_user.hpp"
#include "shell/x11_window.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>

namespace scrivlet::test {
namespace {

using nlohmann::json;

constexpr const char* settings_key = "scrivlet:settings:v1";

// The instant `days` before now as the page writes it: 2024-05-01T09:30:00.000Z.
std::string days_ago(int days) {
    const auto then = std::chrono::system_clock::now() - std::chrono::hours(24 * days);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(then);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &utc);
    return text;
}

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
    // Closed as soon as the note shows what was typed: the autosave, 180 ms after the last
    // key, is still waiting. (A busy machine can still be delivering the keys when xdotool
    // returns, and a user closes only what they have seen typed.)
    const std::string note = "Water the ferns on Friday";
    shell_output("xdotool type --delay 15 '" + note + "'");
    ASSERT_TRUE(eventually([&] {
        const json typed = page(app, "const field = document.activeElement; "
                                     "return field.value ?? field.textContent");
        return typed.is_string() && typed.get<std::string>().find(note) != std::string::npos;
    })) << "the typed note never showed";
    request_close(app.x_window());
    ASSERT_EQ(app.wait_for_exit(5000), 0);

    const auto rows = stored_rows(app);
    EXPECT_TRUE(std::ranges::any_of(
        rows, [&](const Row& row) { return row.raw_content.find(note) != std::string::npos; }));
}

TEST(AppSettings, KeptDaysMoveClipsLastCopiedBeforeThemToTheTrashAtStart) {
    AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    struct Seed {
        const char* id;
        int copied_days_ago;
        bool favourite;
        bool snippet;
        bool trashed_after;
    };
    const Seed seeds[] = {
        {"forty-days", 40, false, false, true},  {"eight-days", 8, false, false, true},
        {"six-days", 6, false, false, false},    {"old-favourite", 40, true, false, false},
        {"old-snippet", 40, false, true, false},
    };
    for (const Seed& seed : seeds) {
        const std::string at = days_ago(seed.copied_days_ago);
        const json clip = {{"id", seed.id},         {"title", seed.id},
                           {"rawContent", seed.id}, {"normalizedContent", seed.id},
                           {"contentType", "text"}, {"createdAt", at},
                           {"updatedAt", at},       {"lastCopiedAt", at},
                           {"copyCount", 1},        {"isFavorite", seed.favourite},
                           {"isSensitive", false},  {"isSnippet", seed.snippet},
                           {"tags", json::array()}};
        ASSERT_EQ(app.invoke("clips_upsert", {{"clip", clip}}).value("ok", false), true);
    }
    json settings = stored_settings(app);
    settings["retentionDays"] = 7;
    page(app, std::string("localStorage.setItem('") + settings_key + "', " +
                  json(settings.dump()).dump() + "); return null");
    ASSERT_EQ(app.stop(), 0);

    app.start();
    ASSERT_TRUE(history_ready(app));
    const auto trashed = [&](const Seed& seed) {
        const auto listed = app.invoke("clips_list");
        const auto& clips = listed["value"];
        const auto found = std::ranges::find_if(
            clips, [&](const json& clip) { return clip.value("id", "") == seed.id; });
        return found != clips.end() && (*found).value("deletedAt", json()).is_string();
    };
    // Retention runs once the history is loaded.
    EXPECT_TRUE(eventually([&] {
        return std::ranges::all_of(
            seeds, [&](const Seed& seed) { return !seed.trashed_after || trashed(seed); });
    }));
    for (const Seed& seed : seeds)
        EXPECT_EQ(trashed(seed), seed.trashed_after) << seed.id;
}

} // namespace
} // namespace scrivlet::test
