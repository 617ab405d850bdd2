// The shortcut commands: what they save, what they refuse, and what they ask of the shell.
#include "commands/shortcut_control.hpp"
#include "support/answer_now.hpp"
#include "support/command_world.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace scrivlet {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The shell's grabs as a test sets them: keys listed in `held_elsewhere` fail to grab.
class RecordingShortcuts final : public ShortcutControl {
  public:
    // Accelerators for which bind reports failure, as if another client already held them.
    std::vector<std::string> held_elsewhere;
    // Every bind call in order, as index and accelerator, including the calls that failed.
    std::vector<std::pair<std::size_t, std::string>> binds;

    const ShortcutKeys& keys() const override { return m_keys; }
    bool is_bound(std::size_t index) const override { return m_bound.at(index); }
    bool bind(std::size_t index, const std::string& accelerator) override {
        binds.emplace_back(index, accelerator);
        // The chosen accelerator becomes the current key even when binding fails. keys() then
        // shows it while is_bound is false, which the command reports as "taken".
        m_keys[index] = accelerator;
        m_bound[index] = std::ranges::find(held_elsewhere, accelerator) == held_elsewhere.end();
        return m_bound[index];
    }
    bool available() const override { return true; }

  private:
    ShortcutKeys m_keys = default_shortcut_keys();
    // All three start bound. Indexes follow the order sticky, clipboard, credentials, and .at
    // throws on any index from 3 up.
    std::array<bool, 3> m_bound{true, true, true};
};

class ShortcutCommands : public testing::Test, protected test::CommandWorld {
  protected:
    fs::path file() const { return home.app_dir() / "shortcuts.json"; }
    std::string saved() const {
        // The whole file as text. A missing file reads as empty text.
        std::ifstream in(file());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    json run(std::string_view name, const json& args = json::object()) {
        const auto answer = test::answer_now(context, name, args);
        // A success is parsed as the JSON reply. A failure becomes its message as a JSON string,
        // so refusals compare against json(message).
        return answer ? json::parse(answer.value()) : json(answer.error());
    }
    json set(const std::string& mode, const std::string& accelerator) {
        return run("shortcuts_set", {{"mode", mode}, {"accelerator", accelerator}});
    }
};

// One entry as shortcuts_get lists it. "state" is off when no shell is attached, otherwise bound
// or taken.
json shortcut(const std::string& mode, const std::string& keys, const std::string& fallback,
              const std::string& state) {
    return {
        {"mode", mode}, {"accelerator", keys}, {"defaultAccelerator", fallback}, {"state", state}};
}

TEST_F(ShortcutCommands, KeepsOnlyChangedKeysInAPrivateFile) {
    const json defaults =
        json::array({shortcut("sticky", "Super+Shift+N", "Super+Shift+N", "off"),
                     shortcut("clipboard", "Super+Shift+V", "Super+Shift+V", "off"),
                     shortcut("credentials", "Super+Shift+Comma", "Super+Shift+Comma", "off")});
    EXPECT_EQ(run("shortcuts_get"), defaults);
    // Reading the defaults must not create the file.
    EXPECT_FALSE(fs::exists(file()));

    json changed = defaults;
    // Index 1 is clipboard in the fixed order sticky, clipboard, credentials.
    changed[1]["accelerator"] = "Control+Alt+J";
    EXPECT_EQ(set("clipboard", "Control+Alt+J"), changed);
    EXPECT_EQ(json::parse(saved()), json({{"clipboard", "Control+Alt+J"}}));
    struct stat status {};
    ASSERT_EQ(::stat(file().c_str(), &status), 0);
    // Only the permission bits are compared: read and write for the owner, nothing for anyone
    // else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(run("shortcuts_get"), changed) << "read again from the file";

    EXPECT_EQ(set("clipboard", "Super+Shift+V"), defaults);
    // Setting a key back to its default drops it from the file, leaving an empty object rather
    // than no file.
    EXPECT_EQ(json::parse(saved()), json::object()) << "a default is not kept";
}

TEST_F(ShortcutCommands, RefusesKeysItCannotUseAndLosesNothing) {
    // A first save gives a file to compare against. Every refusal below must leave its bytes
    // exactly as they were.
    ASSERT_TRUE(set("sticky", "Control+Alt+N").is_array());
    const std::string before = saved();
    // "Alt+Ctrl+N" is refused as the key of sticky even though sticky was saved as
    // "Control+Alt+N", so the conflict check does not depend on the order of modifiers or on
    // spelling Ctrl or Control. The long case is 12 characters plus 60, which is 72 and over the
    // limit of 64.
    const std::pair<std::pair<std::string, std::string>, std::string> cases[] = {
        {{"notes", "Control+Alt+M"}, "unknown shortcut 'notes': sticky, clipboard or credentials"},
        {{"clipboard", "Shift+V"},
         "\"Shift+V\" needs Ctrl, Alt or Super: without one it would take keys from typing"},
        {{"clipboard", "F5"},
         "\"F5\" needs Ctrl, Alt or Super: without one it would take keys from typing"},
        {{"clipboard", "Control+VV"}, "\"Control+VV\" is not a shortcut: unknown key \"VV\""},
        {{"clipboard", ""}, "\"\" is not a shortcut: malformed accelerator \"\""},
        {{"clipboard", "Control+Alt+" + std::string(60, 'x')},
         "That is not a shortcut: it is longer than 64 characters"},
        {{"clipboard", "Alt+Ctrl+N"}, "\"Alt+Ctrl+N\" already opens sticky"},
        {{"sticky", "Super+Shift+Comma"}, "\"Super+Shift+Comma\" already opens credentials"},
    };
    for (const auto& [call, message] : cases) {
        EXPECT_EQ(set(call.first, call.second), json(message)) << call.second;
        EXPECT_EQ(saved(), before);
    }
}

TEST_F(ShortcutCommands, AFileThatCannotBeUsedIsNamedAndLeftAsItIs) {
    fs::create_directories(home.app_dir());
    for (const std::string& text :
         {std::string("not json"), std::string(R"({"clipboard": 5})"),
          std::string(R"({"clipboard": "V"})"), std::string(R"({"notes": "Control+Alt+V"})")}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is loaded.
        std::ofstream(file()) << text;
        const auto loaded = load_shortcut_keys(home.paths());
        ASSERT_FALSE(loaded) << text;
        EXPECT_TRUE(
            loaded.error().starts_with("The shortcuts in " + file().string() + " are not used: "))
            << loaded.error();
        // Whatever is wrong with the file, shortcuts_get falls back to the default key for
        // clipboard, and the file text stays untouched.
        EXPECT_EQ(run("shortcuts_get")[1]["accelerator"], "Super+Shift+V") << text;
        EXPECT_EQ(saved(), text);
    }
}

TEST_F(ShortcutCommands, GrabsTheNewKeysAtOnceAndSaysWhenTheyAreTaken) {
    RecordingShortcuts shell;
    shell.held_elsewhere = {"Control+Alt+K"};
    // With a shell attached, each successful set binds the new key at once and reports the outcome
    // of that bind as the entry's state.
    context.shortcuts = &shell;

    const json bound = set("clipboard", "Control+Alt+J");
    EXPECT_EQ(bound[1], shortcut("clipboard", "Control+Alt+J", "Super+Shift+V", "bound"));
    const json taken = set("credentials", "Control+Alt+K");
    EXPECT_EQ(taken[2], shortcut("credentials", "Control+Alt+K", "Super+Shift+Comma", "taken"));
    EXPECT_EQ(taken[1]["state"], "bound");
    EXPECT_EQ(json::parse(saved()),
              json({{"clipboard", "Control+Alt+J"}, {"credentials", "Control+Alt+K"}}))
        << "keys held elsewhere stay chosen, to be grabbed at the next start";
    // A refused accelerator never reaches the shell, so binds still holds only the two earlier
    // calls.
    EXPECT_EQ(set("clipboard", "Shift+J"), json("\"Shift+J\" needs Ctrl, Alt or Super: without "
                                                "one it would take keys from typing"));
    const std::vector<std::pair<std::size_t, std::string>> expected{{1, "Control+Alt+J"},
                                                                    {2, "Control+Alt+K"}};
    EXPECT_EQ(shell.binds, expected);
}

} // namespace
} // namespace scrivlet
