#include "common/utf8.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace scrivlet {
namespace {

TEST(AsciiJson, WritesEveryCharacterBeyondAsciiAsAnEscape) {
    const struct {
        std::string json;
        std::string ascii;
    } cases[] = {
        {R"({"a":"plain \"text\""})", R"({"a":"plain \"text\""})"},
        {"\"caf\xC3\xA9 \xE2\x82\xAC\"", R"("caf\u00e9 \u20ac")"},
        // Beyond the first plane: a surrogate pair, as JavaScript strings hold it.
        {"\"\xF0\x9F\x98\x80!\"", R"("\ud83d\ude00!")"},
        {"\"\xE2\x9C\x93\xE2\x9C\x93\"", R"("\u2713\u2713")"},
        // A stray byte cannot reach here from the dumps, but never passes as it is.
        {"\"a\xFF\"", R"("a\ufffd")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ascii_json(c.json), c.ascii) << c.json;
        if (c.json.find('\xFF') == std::string::npos)
            EXPECT_EQ(nlohmann::json::parse(c.ascii), nlohmann::json::parse(c.json)) << c.json;
    }
}

} // namespace
} // namespace scrivlet
