/*
 * Runs validate_clip on a valid sample clip after one change per case. Each case expects either
 * acceptance or one exact error message, and together the cases mark each limit at its last
 * accepted and first refused value. The name-generating lambda turns each case's name into its
 * test name.
 */
#include "support/temp_data_home.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace scrivlet {
namespace {

constexpr const char* too_large = "Clipboard entry is too large or invalid";
constexpr const char* bad_type = "Clipboard entry has an unsupported content type";
constexpr const char* bad_tags = "Clipboard entry has invalid tags";

// Builds multibyte text by bytes, such as 200 copies of the three-byte "€".
std::string repeat(std::string_view piece, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

struct Case {
    const char* name;
    // The change to make to the valid sample clip.
    std::function<void(Clip&)> change;
    const char* message; // nullptr: accepted
};

// Makes gtest print a case by its name; the std::function member has no printable form.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ValidateClip : public testing::TestWithParam<Case> {};

TEST_P(ValidateClip, AppliesTheLimits) {
    Clip clip = test::sample_clip();
    GetParam().change(clip);
    const auto result = validate_clip(clip);
    // A null message means the clip must be accepted.
    if (GetParam().message) {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), GetParam().message);
    } else {
        // The streamed error is only evaluated when the expectation fails, that is when the result
        // holds an error.
        EXPECT_TRUE(result) << result.error();
    }
}

// The title case shows that limits count bytes: 200 three-byte characters make 600 bytes, over the
// 512 accepted.
INSTANTIATE_TEST_SUITE_P(
    Limits, ValidateClip,
    testing::Values(
        Case{"Id128Bytes", [](Clip& c) { c.id = std::string(128, 'a'); }, nullptr},
        Case{"Id129Bytes", [](Clip& c) { c.id = std::string(129, 'a'); }, too_large},
        Case{"EmptyId", [](Clip& c) { c.id.clear(); }, too_large},
        Case{"Title512Bytes", [](Clip& c) { c.title = std::string(512, 't'); }, nullptr},
        Case{"Title200ThreeByteCharacters", [](Clip& c) { c.title = repeat("€", 200); }, too_large},
        Case{"EmptyTitle", [](Clip& c) { c.title.clear(); }, nullptr},
        Case{"RawContentAtLimit", [](Clip& c) { c.raw_content = std::string(5'000'000, 'r'); },
             nullptr},
        Case{"RawContentOverLimit", [](Clip& c) { c.raw_content = std::string(5'000'001, 'r'); },
             too_large},
        Case{"Color64Bytes", [](Clip& c) { c.color = std::string(64, 'c'); }, nullptr},
        Case{"Color65Bytes", [](Clip& c) { c.color = std::string(65, 'c'); }, too_large},
        Case{"NormalizedOverLimit",
             [](Clip& c) { c.normalized_content = std::string(5'000'001, 'n'); }, too_large},
        Case{"SizesCheckedBeforeType",
             [](Clip& c) {
                 // Both faults together give too_large rather than bad_type, so sizes are checked
                 // before the type.
                 c.title = std::string(513, 't');
                 c.content_type = "url";
             },
             too_large},
        Case{"CapitalisedType", [](Clip& c) { c.content_type = "Link"; }, bad_type},
        Case{"UnknownType", [](Clip& c) { c.content_type = "url"; }, bad_type},
        Case{"LinkType", [](Clip& c) { c.content_type = "link"; }, nullptr},
        Case{"OtherType", [](Clip& c) { c.content_type = "other"; }, nullptr},
        Case{"FiftyTags", [](Clip& c) { c.tags.assign(50, "tag"); }, nullptr},
        Case{"FiftyOneTags", [](Clip& c) { c.tags.assign(51, "tag"); }, bad_tags},
        Case{"Tag100Bytes", [](Clip& c) { c.tags = {std::string(100, 'x')}; }, nullptr},
        Case{"Tag101Bytes", [](Clip& c) { c.tags = {std::string(101, 'x')}; }, bad_tags},
        Case{"TagWithBlanksAround", [](Clip& c) { c.tags = {" work "}; }, nullptr},
        Case{"TagOfBlanksAndTabs", [](Clip& c) { c.tags = {" \t  \t"}; }, bad_tags},
        Case{"TagOfUnicodeSpaces", [](Clip& c) { c.tags = {"\u3000\u00a0\u2028"}; }, bad_tags},
        Case{"EmptyTag",
             [](Clip& c) {
                 // A single empty tag rejects the whole list, even next to a valid one.
                 c.tags = {"ok", ""};
             },
             bad_tags},
        Case{"NegativeCopyCount", [](Clip& c) { c.copy_count = -3; }, nullptr}),
    [](const testing::TestParamInfo<Case>& param_info) { return param_info.param.name; });

} // namespace
} // namespace scrivlet
