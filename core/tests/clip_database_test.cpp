/*
 * Covers clip storage through the clips_* functions, each given the paths of a temporary data
 * home. The fixture wraps upsert and list so a failure is recorded without stopping the test. It
 * also writes raw SQL into the same file to plant rows the functions would refuse. The tests check
 * what the first call creates, field round trips, the colour side table, expiry purging, image
 * file removal, log folding, waiting on another writer and the error text for each opening
 * failure.
 */
#include "common/sqlite.hpp"
#include "platform/fixed_paths.hpp"
#include "store/clip_database.hpp"
#include "support/fixed_clock.hpp"
#include "support/temp_data_home.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <thread>

namespace scrivlet {
namespace {

namespace fs = std::filesystem;

class ClipDatabase : public testing::Test {
  protected:
    test::TempDataHome home;

    // Returns the clip as sent, not the stored answer, so tests compare listings against their own
    // input.
    Clip upsert(Clip clip) {
        auto stored = clips_upsert(home.paths(), clip);
        EXPECT_TRUE(stored) << stored.error();
        return clip;
    }

    // On failure the error is recorded and an empty vector comes back, so callers can index the
    // result only after checking its size.
    std::vector<Clip> list() {
        auto clips = clips_list(home.paths());
        EXPECT_TRUE(clips) << clips.error();
        return clips ? clips.value() : std::vector<Clip>{};
    }

    // Writes SQL straight into the file, as another program could.
    void raw_sql(const char* sql) {
        // Each call opens its own connection, like a separate program writing the same file.
        auto connection = sqlite::Connection::open(home.database());
        ASSERT_TRUE(connection && connection->execute(sql)) << sql;
    }

    // Parent folders are made first. The content is three text bytes, which is all these tests
    // need.
    fs::path touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "png";
        return file;
    }

    Clip image_clip(std::string id, const fs::path& file) {
        Clip clip = test::sample_clip(std::move(id));
        clip.content_type = "image";
        clip.image_path = file.string();
        return upsert(clip);
    }
};

TEST_F(ClipDatabase, FirstListCreatesFolderFileAndTable) {
    // The data folder must not exist yet, so the listing below is what creates folder, file and
    // schema.
    ASSERT_FALSE(fs::exists(home.app_dir()));
    EXPECT_TRUE(list().empty());
    EXPECT_TRUE(fs::is_regular_file(home.database()));
    auto connection = sqlite::Connection::open(home.database());
    // The clips table plus its three indexes, so the count must be exactly 4.
    auto tables = connection->prepare(
        "SELECT count(*) FROM sqlite_master WHERE name IN ('clips', 'idx_clips_last_copied', "
        "'idx_clips_deleted', 'idx_clips_expires')");
    ASSERT_EQ(tables->step(), sqlite::Step::Row);
    EXPECT_EQ(tables->column_int64(0), 4);
    auto mode = connection->prepare("PRAGMA journal_mode");
    ASSERT_EQ(mode->step(), sqlite::Step::Row);
    EXPECT_EQ(mode->column_text(0), "wal");
}

// "full" sorts first because its last_copied_at is later. It still lists despite a deleted_at, and
// its expiry lies far enough ahead that it is not purged.
TEST_F(ClipDatabase, ListsNewestCopiedFirstAndReadsBackEveryField) {
    Clip old = test::sample_clip("old");
    old.last_copied_at = "2024-01-01T00:00:00.000Z";
    Clip full = test::sample_clip("full");
    full.last_copied_at = "2024-09-01T00:00:00.000Z";
    full.source_application = "Daily note";
    full.copy_count = 5;
    full.is_favorite = true;
    full.is_sensitive = true;
    full.expires_at = "2999-01-01T00:00:00.000Z";
    // Padding and non-ASCII text in tags must survive unchanged, since the whole record is
    // compared.
    full.tags = {" work ", "ünï"};
    full.detected_language = "Shell";
    full.ocr_text = "ocr";
    full.deleted_at = "2024-09-02T00:00:00.000Z";
    full.is_snippet = true;
    full.color = "#b5e6d3";
    upsert(old);
    upsert(full);
    const auto clips = list();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0], full);
    EXPECT_EQ(clips[1].id, "old");
    EXPECT_EQ(clips[1].is_snippet, false) << "a record sent without isSnippet reads back false";
}

// Trace: pink is set then cleared, blue is changed, and plain never has a colour. Only blue keeps
// a row in clip_colors, so the count is 1, and removing blue takes it to 0. The expired note
// disappears at the next listing, and clear empties the side table again.
TEST_F(ClipDatabase, NoteColourIsKeptBesideTheRowsAndGoesWithThem) {
    auto note = [](std::string id, std::optional<std::string> color) {
        Clip clip = test::sample_clip(std::move(id));
        clip.color = std::move(color);
        return clip;
    };
    auto colors = [&] {
        std::map<std::string, std::string> found;
        for (const auto& clip : list())
            found[clip.id] = clip.color.value_or("none");
        return found;
    };
    auto side_rows = [&] {
        auto connection = sqlite::Connection::open(home.database());
        auto count = connection->prepare("SELECT count(*) FROM clip_colors");
        EXPECT_EQ(count->step(), sqlite::Step::Row);
        return count->column_int64(0);
    };
    upsert(note("pink", "#ffc7c7"));
    upsert(note("blue", "#bfd9f7"));
    upsert(note("plain", std::nullopt));
    upsert(note("blue", "#b5e6d3"));
    upsert(note("pink", std::nullopt));
    using Colors = std::map<std::string, std::string>;
    EXPECT_EQ(colors(), (Colors{{"blue", "#b5e6d3"}, {"pink", "none"}, {"plain", "none"}}));
    EXPECT_EQ(side_rows(), 1);

    ASSERT_TRUE(clips_remove_permanently(home.paths(), "blue"));
    EXPECT_EQ(side_rows(), 0);
    upsert(note("expiring", "#ffc7c7"));
    // Written by hand because an upsert keeps the row's expiry in the future for the listing to
    // purge.
    raw_sql("UPDATE clips SET expires_at = '2000-01-01T00:00:00.000Z' WHERE id = 'expiring'");
    EXPECT_EQ(colors(), (Colors{{"pink", "none"}, {"plain", "none"}}));
    upsert(note("cleared", "#ffc7c7"));
    ASSERT_TRUE(clips_clear(home.paths()));
    EXPECT_EQ(side_rows(), 0);

    auto connection = sqlite::Connection::open(home.database());
    auto columns = connection->prepare("SELECT count(*) FROM pragma_table_info('clips')");
    ASSERT_EQ(columns->step(), sqlite::Step::Row);
    // The clips table stays at 19 columns, because the colour lives only in clip_colors.
    EXPECT_EQ(columns->column_int64(0), 19) << "other programs write the rows by position";
}

// The answer echoes the sent created_at, while the stored row keeps the first one.
TEST_F(ClipDatabase, SecondUpsertKeepsStoredCreatedAtButAnswersTheSentRecord) {
    upsert(test::sample_clip());
    Clip again = test::sample_clip();
    again.created_at = "2025-01-01T00:00:00.000Z";
    again.title = "Changed";
    const auto answer = clips_upsert(home.paths(), again);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->created_at, "2025-01-01T00:00:00.000Z");
    const auto clips = list();
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].created_at, "2024-05-01T09:30:00.000Z");
    EXPECT_EQ(clips[0].title, "Changed");
}

TEST_F(ClipDatabase, PurgesWhatHasExpiredAtTheMillisecond) {
    // Now is fixed, so "exactly-now" expires at equality and "one-ms-later" survives. A past
    // favourite is never purged, and a clip without an expiry is never purged either.
    const test::FixedClock clock(1'714'555'800'000); // 2024-05-01T09:30:00.000Z
    auto expiring = [](std::string id, std::optional<std::string> at, bool favorite = false) {
        Clip clip = test::sample_clip(std::move(id));
        clip.expires_at = std::move(at);
        clip.is_favorite = favorite;
        return clip;
    };
    upsert(expiring("exactly-now", "2024-05-01T09:30:00.000Z"));
    upsert(expiring("one-ms-later", "2024-05-01T09:30:00.001Z"));
    upsert(expiring("past-favourite", "2020-01-01T00:00:00.000Z", true));
    upsert(expiring("never", std::nullopt));
    upsert(expiring("past", "2020-01-01T00:00:00.000Z"));
    std::vector<std::string> ids;
    for (const auto& clip : list())
        ids.push_back(clip.id);
    std::ranges::sort(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"never", "one-ms-later", "past-favourite"}));
}

TEST_F(ClipDatabase, RowOfTheWrongTypeFailsTheWholeList) {
    upsert(test::sample_clip());
    // Text in an integer column makes the read of that row fail, and the error replaces the whole
    // listing.
    raw_sql("UPDATE clips SET copy_count = 'many'");
    const auto clips = clips_list(home.paths());
    ASSERT_FALSE(clips);
    EXPECT_EQ(clips.error(), "Unable to read clipboard history");
}

TEST_F(ClipDatabase, MalformedTagsReadBackAsNoTags) {
    Clip clip = test::sample_clip();
    clip.tags = {"kept?"};
    upsert(clip);
    // Not JSON, non-string elements, an object, a truncated array and a bare string must each read
    // as an empty tag list while the other fields still load.
    for (const char* tags : {"not json", "[1,2]", "{\"a\":1}", "[\"a\",", "\"a\""}) {
        auto connection = sqlite::Connection::open(home.database());
        auto update = connection->prepare("UPDATE clips SET tags_json = ?1");
        ASSERT_TRUE(update->bind(1, std::string_view(tags)));
        ASSERT_EQ(update->step(), sqlite::Step::Done);
        const auto clips = list();
        ASSERT_EQ(clips.size(), 1u);
        EXPECT_TRUE(clips[0].tags.empty()) << tags;
        EXPECT_EQ(clips[0].title, "Hello");
    }
}

// "Text" is refused by exact spelling. Since the folder is still absent, validation runs before
// any file is opened.
TEST_F(ClipDatabase, FailedValidationLeavesTheDatabaseUnopened) {
    Clip clip = test::sample_clip();
    clip.content_type = "Text";
    const auto answer = clips_upsert(home.paths(), clip);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), "Clipboard entry has an unsupported content type");
    EXPECT_FALSE(fs::exists(home.app_dir()));
}

// Only a.png goes. The other files stay because the upper-case extension does not match, or they
// sit outside the folder, in a subfolder, or behind a ".." in the stored path.
TEST_F(ClipDatabase, RemovesOnlyPngFilesDirectlyInTheImagesFolder) {
    const auto inside = touch(home.images() / "a.png");
    const auto capitals = touch(home.images() / "b.PNG");
    const auto outside = touch(home.root() / "elsewhere" / "c.png");
    const auto nested = touch(home.images() / "sub" / "d.png");
    const auto dotted = touch(home.images() / "e.png");
    image_clip("a", inside);
    image_clip("b", capitals);
    image_clip("c", outside);
    image_clip("d", nested);
    // The file exists as images/e.png, but the stored path's parent is images/sub/.., which does
    // not equal the images folder component by component.
    image_clip("e", home.images() / "sub" / ".." / "e.png");
    for (const char* id : {"a", "b", "c", "d", "e"})
        ASSERT_TRUE(clips_remove_permanently(home.paths(), id)) << id;
    EXPECT_TRUE(list().empty());
    EXPECT_FALSE(fs::exists(inside));
    EXPECT_TRUE(fs::exists(capitals));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_TRUE(fs::exists(dotted)) << "the parent is compared as written, component by component";
}

TEST_F(ClipDatabase, RemoveChecksTheIdAndAcceptsAnUnknownOne) {
    upsert(test::sample_clip());
    EXPECT_TRUE(clips_remove_permanently(home.paths(), "unknown"));
    EXPECT_EQ(list().size(), 1u);
    // An empty id and a 129-character id are refused with the same message, while an unknown but
    // valid id is accepted as a no-op.
    for (const std::string& id : {std::string(), std::string(129, 'x')}) {
        const auto removed = clips_remove_permanently(home.paths(), id);
        ASSERT_FALSE(removed);
        EXPECT_EQ(removed.error(), "Invalid clipboard entry");
    }
}

// The files of the data folder that hold `bytes`.
std::vector<std::string> files_holding(const fs::path& folder, const std::string& bytes) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string content{std::istreambuf_iterator<char>(file), {}};
        if (content.find(bytes) != std::string::npos)
            found.push_back(entry.path().filename().string());
    }
    return found;
}

// A batch of removals folds the log once: until then the log still holds the rows as they
// were, after it no file does.
TEST_F(ClipDatabase, RemovalsLeftToALaterFoldLeaveEveryFileAtTheFold) {
    Clip secret = test::sample_clip("secret");
    // Both content fields hold the marker, so any copy left in any file is found by a plain byte
    // search.
    secret.raw_content = secret.normalized_content = "hunter2-removed-later";
    upsert(secret);
    upsert(test::sample_clip("other"));
    const fs::path folder = home.database().parent_path();
    for (const char* id : {"secret", "other"})
        ASSERT_TRUE(clips_remove_permanently(home.paths(), id, LogFold::later));
    EXPECT_EQ(files_holding(folder, secret.raw_content),
              std::vector<std::string>{"scrivlet.sqlite3-wal"});
    // After fold_log, no file in the folder may still hold the marker.
    ASSERT_TRUE(fold_log(home.paths()));
    EXPECT_TRUE(files_holding(folder, secret.raw_content).empty());
    EXPECT_TRUE(list().empty());

    upsert(secret);
    ASSERT_TRUE(clips_remove_permanently(home.paths(), "secret"));
    EXPECT_TRUE(files_holding(folder, secret.raw_content).empty()) << "folded at once by default";
}

TEST_F(ClipDatabase, ClearEmptiesTableAndImagesFolder) {
    Clip favourite = test::sample_clip("fav");
    favourite.is_favorite = true;
    upsert(favourite);
    // A file owned by an image clip and a stray file. Clear must delete both and leave the folder
    // itself, empty.
    image_clip("img", touch(home.images() / "img.png"));
    touch(home.images() / "stray.png");
    ASSERT_TRUE(clips_clear(home.paths()));
    EXPECT_TRUE(list().empty());
    EXPECT_TRUE(fs::is_directory(home.images()));
    EXPECT_TRUE(fs::is_empty(home.images()));
}

TEST_F(ClipDatabase, ClearSucceedsWhenTheImagesFolderCannotBeMade) {
    upsert(test::sample_clip());
    // A plain file stands where the images folder should be. Clear still succeeds, and the rows
    // are gone.
    touch(home.images()); // a file where the folder should be
    ASSERT_TRUE(clips_clear(home.paths()));
    EXPECT_TRUE(list().empty());
}

TEST_F(ClipDatabase, WriteAheadLogStaysShortAcrossCommands) {
    // 300 separate commands. The bound of 80 pages is 80 × 4096 = 327,680 bytes, which leaves room
    // above the 64-page fold point.
    for (int i = 0; i < 300; ++i)
        upsert(test::sample_clip("clip-" + std::to_string(i)));
    const fs::path log = home.database().string() + "-wal";
    // A page is 4 KiB; the log is folded into the database once it reaches 64 pages.
    EXPECT_LT(fs::exists(log) ? fs::file_size(log) : 0, 80u * 4096u);
    auto connection = sqlite::Connection::open(home.database());
    auto count = connection->prepare("SELECT count(*) FROM clips");
    ASSERT_EQ(count->step(), sqlite::Step::Row);
    EXPECT_EQ(count->column_int64(0), 300);
}

TEST_F(ClipDatabase, WaitsForAWriterInAnotherConnection) {
    upsert(test::sample_clip("first"));
    auto other = sqlite::Connection::open(home.database());
    // The other connection holds the write lock. The upsert below succeeds only if it waits until
    // the thread commits, 300 ms later.
    ASSERT_TRUE(other->execute("BEGIN IMMEDIATE"));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(other->execute("COMMIT"));
    });
    const auto stored = clips_upsert(home.paths(), test::sample_clip("second"));
    release.join();
    EXPECT_TRUE(stored) << stored.error();
    EXPECT_EQ(list().size(), 2u);
}

// Each stage breaks one step in order. With no paths, access fails. A file as XDG_DATA_HOME makes
// the folder impossible to prepare. A folder at the database path cannot be opened. 4096 bytes of
// 'x' open but are not a database, so initialization fails for list, upsert and clear alike.
TEST_F(ClipDatabase, ReportsWhereOpeningFails) {
    EXPECT_EQ(clips_list(platform::FixedPaths(std::nullopt, std::nullopt)).error(),
              "Unable to access local app data");

    touch(home.root() / "blocker");
    // Changing XDG_DATA_HOME alters the result here, so home.paths() is read from the environment
    // at each call. It is set back straight after.
    setenv("XDG_DATA_HOME", (home.root() / "blocker").c_str(), 1);
    EXPECT_EQ(clips_list(home.paths()).error(), "Unable to prepare local app data");
    setenv("XDG_DATA_HOME", home.root().c_str(), 1);

    fs::create_directories(home.database());
    EXPECT_EQ(clips_list(home.paths()).error(), "Unable to open local clipboard storage");
    fs::remove(home.database());

    std::ofstream(home.database()) << std::string(4096, 'x');
    EXPECT_EQ(clips_list(home.paths()).error(), "Unable to initialize local clipboard storage");
    EXPECT_EQ(clips_upsert(home.paths(), test::sample_clip()).error(),
              "Unable to initialize local clipboard storage");
    EXPECT_EQ(clips_clear(home.paths()).error(), "Unable to initialize local clipboard storage");
}

} // namespace
} // namespace scrivlet
