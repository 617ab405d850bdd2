// When expired and removed clips leave the disk: the timer's question (when is the next
// expiry?) and the bytes of a secret in every file of the data folder afterwards.
#include "commands/history_prefetch.hpp"
#include "common/sqlite.hpp"
#include "store/clip_database.hpp"
#include "support/fixed_clock.hpp"
#include "support/temp_data_home.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace scrivlet {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t start_ms = 1'714'555'800'000; // 2024-05-01T09:30:00.000Z
constexpr const char* secret = "otp-731946-secret";

Clip expiring(std::string id, std::optional<std::string> at, bool favorite = false) {
    Clip clip = test::sample_clip(std::move(id));
    clip.raw_content = clip.normalized_content = secret + clip.id;
    clip.expires_at = std::move(at);
    clip.is_favorite = favorite;
    return clip;
}

// Files under `root` whose bytes hold `text`.
std::vector<std::string> files_holding(const fs::path& root, const std::string& text) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (bytes.find(text) != std::string::npos)
            found.push_back(entry.path().filename().string());
    }
    return found;
}

class ClipExpiry : public testing::Test {
  protected:
    test::TempDataHome home;
    test::FixedClock clock{start_ms};

    void upsert(const Clip& clip) { ASSERT_TRUE(clips_upsert(home.paths(), clip)); }
};

TEST_F(ClipExpiry, TellsWhenTheNextRowExpires) {
    EXPECT_EQ(clips_expire(home.paths())->next_in_ms, std::nullopt) << "an empty history";
    upsert(expiring("in-3s", "2024-05-01T09:30:03.000Z"));
    upsert(expiring("in-1.5s", "2024-05-01T09:30:01.500Z"));
    upsert(expiring("favourite", "2024-05-01T09:30:00.100Z", true));
    upsert(expiring("not-a-timestamp", "soon"));
    upsert(expiring("never", std::nullopt));

    auto check = clips_expire(home.paths());
    ASSERT_TRUE(check) << check.error();
    EXPECT_EQ(check->purged, 0);
    EXPECT_EQ(check->next_in_ms, 1500);

    clock.set(start_ms + 1500);
    check = clips_expire(home.paths());
    EXPECT_EQ(check->purged, 1);
    EXPECT_EQ(check->next_in_ms, 1500);

    clock.set(start_ms + 5000);
    check = clips_expire(home.paths());
    EXPECT_EQ(check->purged, 1);
    EXPECT_EQ(check->next_in_ms, std::nullopt);
}

// The history read ahead at start keeps its connection open until the page lists: it must
// not keep the log, and the secret in it, from being emptied.
TEST_F(ClipExpiry, PurgedOrRemovedSecretsAreInNoFile) {
    struct Case {
        const char* name;
        std::function<void()> remove;
    };
    const Case cases[] = {
        {"expired, purged by the timer",
         [&] {
             clock.set(start_ms + 1000);
             EXPECT_EQ(clips_expire(home.paths())->purged, 1);
         }},
        {"expired, purged by a listing",
         [&] {
             clock.set(start_ms + 1000);
             EXPECT_TRUE(clips_list(home.paths()));
         }},
        {"removed", [&] { EXPECT_TRUE(clips_remove_permanently(home.paths(), "a")); }},
        {"cleared", [&] { EXPECT_TRUE(clips_clear(home.paths())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.set(start_ms);
        upsert(expiring("kept", std::nullopt));
        upsert(expiring("a", "2024-05-01T09:30:01.000Z"));
        const std::string text = std::string(secret) + "a";
        auto ahead = ListingAhead::read(home.paths());
        ASSERT_TRUE(ahead);
        ASSERT_FALSE(files_holding(home.app_dir(), text).empty());

        c.remove();
        EXPECT_EQ(files_holding(home.app_dir(), text), std::vector<std::string>{});
        EXPECT_FALSE(std::move(*ahead).take()) << "the answer read ahead held the secret";
    }
}

// Another process reading an older snapshot keeps the log from being emptied: the removal
// does not wait for it (the time is printed), and the next removal empties the log.
TEST_F(ClipExpiry, ALogHeldByAReaderIsEmptiedByTheNextRemoval) {
    upsert(expiring("a", std::nullopt));
    upsert(expiring("b", std::nullopt));
    const std::string text = std::string(secret) + "a";
    auto reader = sqlite::Connection::open(home.database());
    ASSERT_TRUE(reader && reader->execute("BEGIN"));
    auto snapshot = reader->prepare("SELECT count(*) FROM clips");
    ASSERT_EQ(snapshot->step(), sqlite::Step::Row);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(clips_remove_permanently(home.paths(), "a"));
    std::printf("[ figure ] a removal beside a reader's open snapshot took %.0f ms\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
    snapshot.reset();
    ASSERT_TRUE(reader->execute("COMMIT"));

    EXPECT_TRUE(clips_remove_permanently(home.paths(), "b"));
    EXPECT_EQ(files_holding(home.app_dir(), text), std::vector<std::string>{});
}

} // namespace
} // namespace scrivlet
