/*
 * Checks the command table as driven through answer_now with the context a CommandWorld sets up.
 * valid_calls mirrors the table's order and each command's arguments. The tests use it to prove
 * the order, the error text for unknown names and bad arguments, and that a refused call never
 * creates the data folder. Two tests also run clips_upsert and clips_list end to end to check the
 * JSON answers.
 */
#include "commands/command_table.hpp"
#include "support/answer_now.hpp"
#include "support/command_world.hpp"
#include "support/temp_data_home.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace scrivlet {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class CommandTable : public testing::Test, protected test::CommandWorld {
  protected:
    // Runs one command and returns its JSON answer text, or its error.
    Result<std::string> run(std::string_view name, const json& args = json::object()) {
        return test::answer_now(context, name, args);
    }
};

json sample_clip_json() {
    std::string text;
    append_clip_json(text, test::sample_clip());
    return json::parse(text);
}

// Every command with a valid value for each of its arguments, in the order they are read.
const std::vector<std::pair<std::string, json>>& valid_calls() {
    // Argument keys are listed in the order each command reads them, which decides which error is
    // reported first.
    static const std::vector<std::pair<std::string, json>> calls = {
        {"clips_list", json::object()},
        {"clips_upsert", {{"clip", sample_clip_json()}}},
        {"clips_remove_permanently", {{"id", "x"}}},
        {"clips_clear", json::object()},
        {"clipboard_image_fingerprint", {{"image", 1}}},
        {"clipboard_image_save", {{"id", "x"}, {"image", 1}}},
        {"credentials_list", json::object()},
        {"credential_get", {{"id", "x"}}},
        {"credential_save", {{"credential", json::object()}}},
        {"credential_delete", {{"id", "x"}}},
        {"set_sticky_mode", {{"enabled", true}}},
        {"show_scrivlet", json::object()},
        {"hide_scrivlet", json::object()},
        {"dismiss_after_copy", json::object()},
        {"set_minimize_to_tray", {{"enabled", false}}},
        {"open_external_target", {{"target", "https://example.com"}, {"privateMode", false}}},
        {"run_terminal_command", {{"command", "ls"}, {"allowDestructive", false}}},
        {"save_local_text_file", {{"filename", "a.txt"}, {"content", "x"}}},
        {"open_data_folder", json::object()},
        {"shortcuts_get", json::object()},
        {"shortcuts_set", {{"mode", "clipboard"}, {"accelerator", "Control+Alt+V"}}},
        {"shortcuts_pause", {{"paused", false}}},
        {"start_at_login_get", json::object()},
        {"start_at_login_set", {{"enabled", true}}},
    };
    return calls;
}

TEST_F(CommandTable, HoldsEveryCommandInOrder) {
    std::vector<std::string> names;
    for (const auto& command : command_table())
        names.emplace_back(command.name);
    std::vector<std::string> expected;
    for (const auto& [name, args] : valid_calls())
        expected.push_back(name);
    EXPECT_EQ(names, expected);
}

TEST_F(CommandTable, UnknownNameRunsNothing) {
    // A near miss, a case change, an empty name and a dotted name all fail with the same message.
    for (const char* name : {"clips_listt", "CLIPS_LIST", "", "clipboard.readText"}) {
        const auto answer = run(name);
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error(), "command " + std::string(name) + " not found");
    }
    // No command ran, so the data folder was never created.
    EXPECT_FALSE(fs::exists(home.app_dir()));
}

TEST_F(CommandTable, MissingArgumentIsNamedWithTheCommand) {
    const auto answer = run("clips_remove_permanently");
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), "invalid args `id` for command `clips_remove_permanently`: "
                              "missing required key `id`");
}

TEST_F(CommandTable, ArgumentsAreReadInTableOrder) {
    // target is missing and privateMode has the wrong type. The error names target because it is
    // read first.
    const auto answer = run("open_external_target", {{"privateMode", "yes"}});
    ASSERT_FALSE(answer);
    EXPECT_TRUE(
        answer.error().starts_with("invalid args `target` for command `open_external_target`"))
        << answer.error();
}

// The record lacks tags and has a bad contentType. Only the parse error is reported, and nothing
// is written.
TEST_F(CommandTable, ClipArgumentErrorsComeBeforeValidation) {
    json clip = sample_clip_json();
    clip.erase("tags");
    clip["contentType"] = "Nope";
    const auto answer = run("clips_upsert", {{"clip", clip}});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(),
              "invalid args `clip` for command `clips_upsert`: missing field `tags`");
    EXPECT_FALSE(fs::exists(home.app_dir()));
}

// Every wrong JSON type in every argument of every command is refused before anything runs.
TEST_F(CommandTable, RefusesEveryWrongArgumentType) {
    // One sample of each JSON type, with 0 and -1 as separate integer cases.
    const std::vector<json> values = {nullptr,       true,          0, -1, 1.5, "text",
                                      json::array(), json::object()};
    for (const auto& [name, valid] : valid_calls()) {
        for (const auto& [key, good] : valid.items()) {
            for (const json& wrong : values) {
                // A value of the argument's own type is not wrong. For an unsigned argument, 0 is
                // also a valid value and is skipped.
                if (wrong.type() == good.type() || (good.is_number_unsigned() && wrong == 0))
                    continue;
                json args = valid;
                args[key] = wrong;
                const auto answer = run(name, args);
                ASSERT_FALSE(answer) << name << " " << key << "=" << wrong.dump();
                EXPECT_TRUE(answer.error().starts_with("invalid args `" + key + "` for command `" +
                                                       name + "`: "))
                    << answer.error();
            }
        }
        // Arguments that are not an object are refused for every command.
        for (const json& not_an_object : {json(1), json("x"), json::array()})
            EXPECT_FALSE(run(name, not_an_object)) << name;
    }
    EXPECT_FALSE(fs::exists(home.app_dir()));
}

// The answer drops unknown keys but keeps color, for 20 keys in all. A missing isSnippet is
// answered as null yet lists back as false.
TEST_F(CommandTable, UpsertDropsUnknownKeysKeepsTheColourAndPassesAMissingSnippetFlag) {
    json clip = sample_clip_json();
    clip["color"] = "#fff1a8";
    clip["pinned"] = true;
    clip.erase("isSnippet");
    const auto stored = run("clips_upsert", {{"clip", clip}});
    ASSERT_TRUE(stored) << stored.error();
    const json answer = json::parse(stored.value());
    EXPECT_FALSE(answer.contains("pinned"));
    EXPECT_EQ(answer["color"], "#fff1a8");
    EXPECT_TRUE(answer["isSnippet"].is_null());
    EXPECT_EQ(answer.size(), 20u);

    const json listed = json::parse(run("clips_list").value());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["color"], "#fff1a8");
    EXPECT_EQ(listed[0]["isSnippet"], false);
}

TEST_F(CommandTable, CommandsWithoutResultAnswerNull) {
    EXPECT_EQ(run("clips_clear").value(), "null");
    EXPECT_EQ(run("clips_remove_permanently", {{"id", "nope"}}).value(), "null");
    // Null arguments are treated like an empty object.
    EXPECT_EQ(run("clips_list", nullptr).value(), "[]") << "left-out arguments count as none";
}

} // namespace
} // namespace scrivlet
