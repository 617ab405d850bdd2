/*
 * Covers converting a Clip to and from JSON. append_clip_json writes a fixed key order with null
 * for unset optionals, escaping controls and replacing bad UTF-8. clip_from_json reads the same
 * shape back, ignores unknown keys and, on a bad field, returns an error naming the field. The
 * parameterised suite breaks one key of a valid record per case and checks that exact message.
 */
#include "store/clip_json.hpp"
#include "support/temp_data_home.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace scrivlet {
namespace {

using nlohmann::json;

// A valid record parsed into a json value, for tests that edit one key.
json sample_json() {
    std::string text;
    append_clip_json(text, test::sample_clip());
    return json::parse(text);
}

TEST(ClipJson, WritesAllNineteenKeysInOrderWithNulls) {
    Clip clip = test::sample_clip();
    clip.tags = {"a\"b", "é"};
    // A value outside the 32-bit range must be written as an exact 64-bit integer.
    clip.copy_count = -9'000'000'000;
    std::string text;
    append_clip_json(text, clip);
    // The 19 keys always appear in this order. Unset optionals are written as null, isSnippet
    // included, and quotes inside tags are escaped.
    EXPECT_EQ(text,
              R"({"id":"clip-1","title":"Hello","rawContent":"Hello world",)"
              R"("normalizedContent":"hello world","contentType":"text",)"
              R"("sourceApplication":null,"createdAt":"2024-05-01T09:30:00.000Z",)"
              R"("updatedAt":"2024-05-01T09:30:00.000Z","lastCopiedAt":"2024-05-01T09:30:00.000Z",)"
              R"("copyCount":-9000000000,"isFavorite":false,"isSensitive":false,)"
              R"("expiresAt":null,"tags":["a\"b","é"],"detectedLanguage":null,)"
              R"("imagePath":null,"ocrText":null,"deletedAt":null,"isSnippet":null})");
}

TEST(ClipJson, EscapesControlsAndReplacesInvalidUtf8) {
    Clip clip = test::sample_clip();
    clip.raw_content = std::string("tab\tnul") + '\0' + "\x01\\ bad\xC3(end \xF0\x9F\x98\x80";
    std::string text;
    append_clip_json(text, clip);
    const std::string expected =
        std::string(R"("tab\tnul\u0000\u0001\\ bad)") + "\xEF\xBF\xBD" + "(end 😀\"";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    // Parsing without exceptions yields a discarded value on bad JSON, so this asserts the output
    // is well formed.
    EXPECT_FALSE(json::parse(text, nullptr, false).is_discarded());
}

TEST(ClipJson, RoundTripsAFullRecord) {
    Clip clip = test::sample_clip();
    clip.source_application = "Daily note";
    clip.expires_at = "2030-01-01T00:00:00.000Z";
    clip.detected_language = "JSON";
    clip.image_path = "/tmp/x.png";
    clip.ocr_text = "ocr";
    clip.deleted_at = "2024-06-01T00:00:00.000Z";
    clip.is_snippet = true;
    clip.is_favorite = true;
    clip.tags = {" work "};
    std::string text;
    append_clip_json(text, clip);
    // Every field set, including tags with padding, must compare equal after writing and reading
    // back.
    const auto read = clip_from_json(json::parse(text));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), clip);
}

// A missing or null optional reads as nullopt. The extra "color" key is ignored here rather than
// refused.
TEST(ClipJson, OptionalKeysMayBeMissingOrNullAndUnknownKeysAreIgnored) {
    json value = sample_json();
    value.erase("sourceApplication");
    value.erase("isSnippet");
    value["expiresAt"] = nullptr;
    value["color"] = "yellow";
    const auto read = clip_from_json(value);
    ASSERT_TRUE(read) << read.error();
    EXPECT_FALSE(read->is_snippet.has_value());
    EXPECT_FALSE(read->expires_at.has_value());
}

// One broken record: the key to change, its new value, and the exact error expected.
struct Broken {
    const char* key;
    json value; // discarded: the key is removed
    const char* reason;
};

// Lets gtest print a case as its key and reason, not as raw bytes.
void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.key << ": " << b.reason;
}

class ClipJsonRejects : public testing::TestWithParam<Broken> {};

TEST_P(ClipJsonRejects, NamesTheKeyAndTheReason) {
    json value = sample_json();
    // A discarded value means "remove the key", which tests missing fields.
    if (GetParam().value.is_discarded())
        value.erase(GetParam().key);
    else
        value[GetParam().key] = GetParam().value;
    const auto read = clip_from_json(value);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), GetParam().reason);
}

// A discarded json never appears as a real value, so it can mark "missing" without clashing with
// null.
const json missing = json::value_t::discarded;

// Cases include a float, a numeric string and the largest unsigned 64-bit value, all refused as
// copyCount because none fits a signed 64-bit integer. A 1 is not accepted as a boolean.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipJsonRejects,
    testing::Values(
        Broken{"tags", missing, "missing field `tags`"},
        Broken{"id", missing, "missing field `id`"},
        Broken{"createdAt", missing, "missing field `createdAt`"},
        Broken{"id", 7, "invalid type for field `id`, expected a string"},
        Broken{"title", nullptr, "invalid type for field `title`, expected a string"},
        Broken{"copyCount", 1.5, "invalid type for field `copyCount`, expected a 64-bit integer"},
        Broken{"copyCount", "5", "invalid type for field `copyCount`, expected a 64-bit integer"},
        Broken{"copyCount", 18446744073709551615ull,
               "invalid type for field `copyCount`, expected a 64-bit integer"},
        Broken{"isFavorite", 1, "invalid type for field `isFavorite`, expected a boolean"},
        Broken{"tags", json::array({"a", 1}),
               "invalid type for field `tags`, expected an array of strings"},
        Broken{"tags", "a", "invalid type for field `tags`, expected an array of strings"},
        Broken{"expiresAt", 0, "invalid type for field `expiresAt`, expected a string or null"},
        Broken{"isSnippet", "no",
               "invalid type for field `isSnippet`, expected a boolean or null"}));

// An array and a bare string are refused before any field is looked at.
TEST(ClipJson, RejectsANonObject) {
    EXPECT_FALSE(clip_from_json(json::array()));
    EXPECT_FALSE(clip_from_json(json("clip")));
}

} // namespace
} // namespace scrivlet
