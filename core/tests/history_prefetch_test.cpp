/*
 * Checks that a clips listing read ahead of time is handed out only while it still matches the
 * store. ListingAhead::read captures the listing, and take, reached through std::move, yields it
 * only if no other write and no expiry came in between. HistoryPrefetch is then checked to answer
 * a single clips_list call whose arguments are an object or null, and to leave every other call to
 * the command.
 */
#include "commands/history_prefetch.hpp"
#include "commands/json_answer.hpp"
#include "store/clip_database.hpp"
#include "support/fixed_clock.hpp"
#include "support/temp_data_home.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace scrivlet {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t start_ms = 1'714'555'800'000; // 2024-05-01T09:30:00.000Z

class HistoryAhead : public testing::Test {
  protected:
    test::TempDataHome home;
    test::FixedClock clock{start_ms};

    // Stores two clips. The one named expiring expires one second after start_ms, so moving the
    // clock by 1000 ms is enough to expire it.
    HistoryAhead() {
        Clip expiring = test::sample_clip("expiring");
        expiring.expires_at = "2024-05-01T09:30:01.000Z";
        for (const Clip& clip : {test::sample_clip("kept"), expiring})
            EXPECT_TRUE(clips_upsert(home.paths(), clip));
    }

    std::string listed_now() { return json_answer(clips_list(home.paths())).value(); }
};

TEST_F(HistoryAhead, HoldsUntilAnotherWriteOrAnExpiry) {
    struct Case {
        const char* name;
        std::function<void(const platform::Paths&, test::FixedClock&)> meanwhile;
        bool holds;
    };
    const Case cases[] = {
        {"nothing happened", [](const platform::Paths&, test::FixedClock&) {}, true},
        {"another connection stored a clip",
         [](const platform::Paths& paths, test::FixedClock&) {
             EXPECT_TRUE(clips_upsert(paths, test::sample_clip("new")));
         },
         false},
        {"another connection removed one",
         [](const platform::Paths& paths, test::FixedClock&) {
             EXPECT_TRUE(clips_remove_permanently(paths, "kept"));
         },
         false},
        {"a clip expired",
         [](const platform::Paths&, test::FixedClock& clock) { clock.set(start_ms + 1000); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewinds the clock so that the expiring clip is live again when the listing is
        // read.
        clock.set(start_ms);
        auto ahead = ListingAhead::read(home.paths());
        ASSERT_TRUE(ahead);
        // before is taken after the read but before the change, so a held answer must equal the
        // listing the change would have altered.
        const std::string before = listed_now();
        c.meanwhile(home.paths(), clock);
        // take is asked on an rvalue, so each read listing is used up by this one call.
        const auto answer = std::move(*ahead).take();
        EXPECT_EQ(answer.has_value(), c.holds);
        if (answer)
            EXPECT_EQ(*answer, before);
        // What the next case starts from.
        clips_upsert(home.paths(), test::sample_clip("kept"));
    }
}

TEST_F(HistoryAhead, AnswersOnlyTheFirstListingCall) {
    HistoryPrefetch prefetch(home.paths());
    EXPECT_FALSE(prefetch.take("clips_clear", Json::object()));
    EXPECT_FALSE(prefetch.take("clips_list", Json::array())) << "left to the command to refuse";
    const auto first = prefetch.take("clips_list", nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, listed_now());
    // A second, well-formed call gets nothing, because the prefetch answers only once.
    EXPECT_FALSE(prefetch.take("clips_list", Json::object()));
}

} // namespace
} // namespace scrivlet
