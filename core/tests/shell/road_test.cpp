// The road of what a user copies, through the real binary under Xvfb: xclip owns the
// clipboard as the program the user copied in, the page is read and clicked through its
// DOM, and the database file is read beside the running app, read-only, so that looking
// never purges or writes.
#include "shell/desktop_user.hpp"
#include "shell/x11_window.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::system_clock;

// The monitor reads the clipboard when a new owner is announced, and every 900 ms anyway:
// what has not happened after this long would not happen. Each test that waits this long
// for nothing shows, in the same wait, that another program's copy is seen.
constexpr int two_polls_ms = 2000;

// A picture that changes along its rows and its columns, so that a wrong row, column or
// channel shows in a comparison.
fs::path gradient(const AppUnderTest& app, const std::string& name, const std::string& colours) {
    const fs::path file = app.root() / (name + ".png");
    shell_output("convert -size 40x30 'gradient:" + colours +
                 "' -swirl 120 'PNG32:" + file.string() + "'");
    return file;
}

// Pixels that differ between two pictures, as ImageMagick counts them.
std::string differing_pixels(const fs::path& a, const fs::path& b) {
    return shell_output("compare -metric AE '" + a.string() + "' '" + b.string() + "' null: 2>&1");
}

std::vector<Row> image_rows(const AppUnderTest& app) {
    std::vector<Row> rows = stored_rows(app);
    std::erase_if(rows, [](const Row& row) { return row.content_type != "image"; });
    return rows;
}

// The one row holding `raw_content`, once there is exactly one.
std::optional<Row> the_row(const AppUnderTest& app, const std::string& raw_content,
                           int timeout_ms = 10000) {
    std::optional<Row> found;
    eventually(
        [&] {
            const auto rows = rows_holding(app, raw_content);
            found = rows.size() == 1 ? std::optional(rows.front()) : std::nullopt;
            return found.has_value();
        },
        timeout_ms);
    return found;
}

// The copy count of the one row holding `raw_content`; 0 unless there is exactly one.
std::int64_t copy_count(const AppUnderTest& app, const std::string& raw_content) {
    const auto rows = rows_holding(app, raw_content);
    return rows.size() == 1 ? rows.front().copy_count : 0;
}

std::vector<std::string> image_files(const AppUnderTest& app) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(app.app_dir() / "images", error))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

Clock::time_point instant(const std::string& timestamp) {
    std::tm parts{};
    int millis = 0;
    std::sscanf(timestamp.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &parts.tm_year, &parts.tm_mon,
                &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &millis);
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    return Clock::from_time_t(::timegm(&parts)) + std::chrono::milliseconds(millis);
}

double seconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void past_two_polls() {
    std::this_thread::sleep_for(std::chrono::milliseconds(two_polls_ms));
}

// Fills the title field of the new-note form as typing would, for React to see.
bool type_note_title(const AppUnderTest& app, const std::string& title) {
    return page(app, "const input = document.querySelector(\".note-form [aria-label='Note "
                     "title']\");\nObject.getOwnPropertyDescriptor(HTMLInputElement.prototype, "
                     "'value').set.call(input, " +
                         json(title).dump() +
                         ");\ninput.dispatchEvent(new Event('input', {bubbles: true}));\n"
                         "return true;") == true;
}

bool open_timeline(const AppUnderTest& app) {
    return eventually([&] { return click(app, ".mode-tabs__tab", "Clipboard"); }) &&
           eventually(
               [&] { return page(app, "return !!document.querySelector('.timeline')") == true; });
}

// What the timeline shows of each entry, top to bottom.
json timeline(const AppUnderTest& app) {
    return page(app, R"(
        return [...document.querySelectorAll('.timeline-entry')].map((entry) => {
          const image = entry.querySelector('img.timeline-entry__image');
          return {
            badge: entry.querySelector('.smart-badge')?.textContent ?? null,
            content: entry.querySelector('.timeline-entry__content')?.textContent ?? null,
            sensitive: entry.classList.contains('timeline-entry--sensitive'),
            image: image ? decodeURIComponent(image.src) : null,
            imageWidth: image && image.complete ? image.naturalWidth : 0,
          };
        });)");
}

// The timeline entry whose `key` field contains `part`, once it is drawn.
json entry_where(const AppUnderTest& app, const std::string& key, const std::string& part) {
    json found;
    eventually([&] {
        for (const auto& entry : timeline(app))
            if (entry[key].is_string() &&
                entry[key].get<std::string>().find(part) != std::string::npos)
                found = entry;
        return !found.is_null();
    });
    return found;
}

// Presses the copy control of the entry whose `key` field contains `part`.
bool press_copy(const AppUnderTest& app, const std::string& key, const std::string& part) {
    const std::string field = key == "image" ? "decodeURIComponent(entry.querySelector("
                                               "'img.timeline-entry__image')?.src ?? '')"
                                             : "entry.querySelector('.timeline-entry__content')"
                                               "?.textContent ?? ''";
    return page(app, "const entry = [...document.querySelectorAll('.timeline-entry')].find("
                     "(entry) => (" +
                         field + ").includes(" + json(part).dump() +
                         "));\n"
                         "if (!entry) return false;\n"
                         "entry.querySelector('button[aria-label=\"Copy\"]').click();\n"
                         "return true;") == true;
}

const std::string link = "https://example.org/road?step=1";
const std::string one_time_code = "482913";

TEST(Road, CopiedTextIsRecordedOnceBumpedWhenCopiedAgainAndACodeIsMaskedAndExpires) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));

    auto owner = copy_text(app, link);
    const auto first = the_row(app, link);
    ASSERT_TRUE(first) << stored_rows(app).size() << " rows";
    EXPECT_EQ(first->content_type, "link");
    EXPECT_EQ(first->copy_count, 1);
    EXPECT_FALSE(first->is_sensitive);
    EXPECT_FALSE(first->expires_at);
    ASSERT_TRUE(open_timeline(app));
    const auto entry = entry_where(app, "content", link);
    EXPECT_EQ(entry["badge"], "URL") << entry.dump();

    // Another program's text in between, then the same link again: the one row is bumped.
    owner = copy_text(app, "something else");
    ASSERT_TRUE(the_row(app, "something else"));
    owner = copy_text(app, link);
    EXPECT_TRUE(eventually([&] { return copy_count(app, link) == 2; }));
    EXPECT_EQ(the_row(app, link, 0).value_or(Row{}).id, first->id);

    const auto copied_at = Clock::now();
    owner = copy_text(app, one_time_code);
    const auto code = the_row(app, one_time_code);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->content_type, "otp");
    EXPECT_TRUE(code->is_sensitive);
    ASSERT_TRUE(code->expires_at);
    // Two minutes from the copy, by the page's clock and by ours.
    EXPECT_NEAR(seconds_between(instant(code->created_at), instant(*code->expires_at)), 120, 1);
    EXPECT_NEAR(seconds_between(copied_at, instant(*code->expires_at)), 120, 5);

    const auto masked = entry_where(app, "content", "One-time code · ");
    EXPECT_EQ(masked["content"], "One-time code · •••••3") << masked.dump();
    EXPECT_TRUE(masked["sensitive"]);
    EXPECT_EQ(page(app, "return document.querySelector('.timeline').textContent.includes(" +
                            json(one_time_code).dump() + ")"),
              false);
}

TEST(Road, CopiedImageIsSavedOnceAndCopiedBackPixelForPixelWithoutBeingRecordedAgain) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    const fs::path red = gradient(app, "red", "#ff0000-#0000ff");
    const fs::path green = gradient(app, "green", "#00ff00-#ffff00");

    auto owner = copy_image(red);
    const auto first = the_row(app, "Copied image");
    ASSERT_TRUE(first) << stored_rows(app).size() << " rows";
    EXPECT_EQ(first->content_type, "image");
    const fs::path red_file = app.app_dir() / "images" / (first->id + ".png");
    EXPECT_EQ(first->image_path, red_file.string());
    EXPECT_EQ(image_files(app), std::vector<std::string>{first->id + ".png"});
    EXPECT_EQ(differing_pixels(red, red_file), "0");
    ASSERT_TRUE(open_timeline(app));
    EXPECT_TRUE(eventually([&] {
        return entry_where(app, "image", red_file.string())["imageWidth"] == 40;
    })) << timeline(app).dump();

    // Another picture in between, then the first again: bumped, and no third file.
    owner = copy_image(green);
    ASSERT_TRUE(eventually([&] { return image_rows(app).size() == 2; }));
    const auto saved = fs::last_write_time(red_file);
    owner = copy_image(red);
    EXPECT_TRUE(eventually([&] {
        const auto images = image_rows(app);
        return images.size() == 2 && images.front().id == first->id &&
               images.front().copy_count == 2;
    }));
    EXPECT_EQ(image_files(app).size(), 2U);
    EXPECT_EQ(fs::last_write_time(red_file), saved);

    // The green one copied back from the timeline while red is on the clipboard.
    const auto green_row = image_rows(app).back();
    ASSERT_TRUE(is_viewable(app, true));
    ASSERT_TRUE(press_copy(app, "image", green_row.id + ".png"));
    EXPECT_TRUE(is_viewable(app, false));
    const fs::path back = app.root() / "back.png";
    ASSERT_TRUE(eventually([&] {
        std::ofstream(back, std::ios::binary) << clipboard_contents("image/png");
        return differing_pixels(green, back) == "0";
    })) << differing_pixels(green, back);
    past_two_polls();
    const auto images = image_rows(app);
    ASSERT_EQ(images.size(), 2U);
    // Counted once, by the copy back; the monitor knew its own write.
    EXPECT_EQ(images.front().id, green_row.id);
    EXPECT_EQ(images.front().copy_count, 2);
    EXPECT_EQ(image_files(app).size(), 2U);

    // The same wait sees another program's copy.
    owner = copy_image(red);
    past_two_polls();
    EXPECT_EQ(image_rows(app).front().id, first->id);
    EXPECT_EQ(image_rows(app).front().copy_count, 3);
}

TEST(Road, TextCopiedBackFromTheTimelineHidesTheWindowAndIsNotRecordedAgain) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    const std::string wanted = "The quick brown fox\njumps over the lazy dog";
    auto owner = copy_text(app, wanted);
    ASSERT_TRUE(the_row(app, wanted));
    owner = copy_text(app, "later text");
    ASSERT_TRUE(the_row(app, "later text"));
    ASSERT_TRUE(open_timeline(app));
    ASSERT_TRUE(is_viewable(app, true));
    const auto rows_before = stored_rows(app).size();

    ASSERT_TRUE(eventually([&] { return press_copy(app, "content", "jumps over"); }));
    EXPECT_TRUE(is_viewable(app, false));
    EXPECT_TRUE(eventually([&] { return clipboard_contents("UTF8_STRING") == wanted; }));
    past_two_polls();
    EXPECT_EQ(stored_rows(app).size(), rows_before);
    EXPECT_EQ(copy_count(app, wanted), 2);
    EXPECT_EQ(copy_count(app, "later text"), 1);

    // The same wait sees another program's copy.
    owner = copy_text(app, "copied by another program");
    past_two_polls();
    EXPECT_TRUE(is_stored(app, "copied by another program"));
}

TEST(Road, AfterARestartTextsImagesAndNotesAreBackAndExpiredSecretsAndStraySavesAreGone) {
    AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    const std::string text = "Meeting moved to Thursday";
    const fs::path picture = gradient(app, "picture", "#ff8800-#0088ff");
    const std::string note = "Remember the milk";

    {
        auto owner = copy_text(app, text);
        ASSERT_TRUE(the_row(app, text));
        owner = copy_image(picture);
        ASSERT_TRUE(the_row(app, "Copied image"));
        owner = copy_text(app, one_time_code);
        ASSERT_TRUE(the_row(app, one_time_code));
    }

    // A note written in the new-note form, as typed on the keyboard.
    ASSERT_TRUE(click(app, "button", "Add note"));
    shell_output("xdotool windowactivate --sync " + std::to_string(app.x_window()));
    ASSERT_TRUE(eventually([&] {
        return page(app, "return document.hasFocus() && document.activeElement.matches("
                         "\"[aria-label='Note text']\")") == true;
    })) << "the note editor has no focus";
    shell_output("xdotool type --delay 20 '" + note + "'");
    ASSERT_TRUE(eventually([&] {
        return page(app, "return document.activeElement.textContent") == note;
    })) << page(app, "return document.activeElement.textContent");
    // A title longer than the core keeps is shown at once, and Add waits until it fits.
    ASSERT_TRUE(type_note_title(app, std::string(600, 't')));
    EXPECT_EQ(text_of(app, ".note-form [role=alert]"), "Title is too long (600 / 512)");
    EXPECT_EQ(page(app, "return document.querySelector('.note-form .home-button--primary')"
                        ".disabled"),
              true);
    ASSERT_TRUE(type_note_title(app, "Milk"));
    EXPECT_FALSE(text_of(app, ".note-form [role=alert]"));
    ASSERT_EQ(page(app, "document.querySelector(\".note-form [aria-label='Color #b5e6d3']\")"
                        ".click(); return true;"),
              true);
    ASSERT_TRUE(click(app, ".note-form button", "Add"));
    ASSERT_TRUE(eventually([&] { return note_rows(app).size() == 1; }));

    // The code's two minutes are over: its record says so, and the core purges it then,
    // without waiting for another command.
    auto clips = app.invoke("clips_list");
    ASSERT_TRUE(clips.value("ok", false)) << clips.dump();
    for (auto clip : clips["value"]) {
        if (clip["rawContent"] != one_time_code)
            continue;
        clip["expiresAt"] = "2020-01-01T00:00:00.000Z";
        EXPECT_EQ(app.invoke("clips_upsert", {{"clip", clip}}), resolves(clip));
    }
    EXPECT_TRUE(eventually([&] { return rows_holding(app, one_time_code).empty(); }));

    app.stop();
    // An image save cut short by a crash long ago, and one under way in another process.
    const fs::path images = app.app_dir() / "images";
    std::ofstream(images / ".crashed.png.Ab12Cd") << "half a PNG";
    fs::last_write_time(images / ".crashed.png.Ab12Cd",
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    std::ofstream(images / ".saving.png.Ef34Gh") << "half a PNG";
    app.start();
    ASSERT_TRUE(history_ready(app));
    EXPECT_TRUE(eventually([&] { return !fs::exists(images / ".crashed.png.Ab12Cd"); }));
    EXPECT_TRUE(fs::exists(images / ".saving.png.Ef34Gh"));

    // The note is back with its title and colour.
    EXPECT_TRUE(eventually([&] {
        return page(app, "return [...document.querySelectorAll('.note-card')].map((card) => "
                         "[card.textContent.includes(" +
                             json(note).dump() +
                             "), card.querySelector('.note-card__title')?.textContent, "
                             "card.style.background])") ==
               json::array({json::array({true, "Milk", "rgb(181, 230, 211)"})});
    })) << page(app, "return document.querySelector('.note-card')?.outerHTML");
    ASSERT_TRUE(open_timeline(app));
    EXPECT_FALSE(entry_where(app, "content", text).is_null()) << timeline(app).dump();
    EXPECT_EQ(copy_count(app, text), 1);
    const auto image = image_rows(app);
    ASSERT_EQ(image.size(), 1U);
    ASSERT_TRUE(image.front().image_path);
    EXPECT_TRUE(eventually([&] {
        return entry_where(app, "image", *image.front().image_path)["imageWidth"] == 40;
    })) << timeline(app).dump();
    EXPECT_EQ(differing_pixels(picture, *image.front().image_path), "0");

    EXPECT_TRUE(rows_holding(app, one_time_code).empty());
    const auto entries = timeline(app);
    EXPECT_TRUE(std::ranges::none_of(entries, [](const json& entry) {
        return entry["sensitive"] == true;
    })) << entries.dump();
    const auto notes = note_rows(app);
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_NE(notes.front().raw_content.find(note), std::string::npos) << notes.front().raw_content;
}

} // namespace
} // namespace scrivlet::test
