// Global shortcuts of the real binary: one event per key press, keys changed at run time and
// kept across a restart, keys held by another program reported to the page and on standard
// error, and the keys of terminals left to them.
#include "shell/app_under_test.hpp"
#include "shell/desktop_user.hpp"
#include "shell/x11_window.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace scrivlet::test {
namespace {

using nlohmann::json;

constexpr const char* record_events = R"js(
    window.received = [];
    for (const name of ['scrivlet://open-sticky', 'scrivlet://open-clipboard',
                        'scrivlet://open-credentials'])
        window.__SCRIVLET__.listen(name, (payload) => window.received.push(name));
    return null;)js";

json received(const AppUnderTest& app) {
    return app.eval("return window.received")["value"];
}

void press(const std::string& keys) {
    shell_output("xdotool key --clearmodifiers " + keys);
}

// Where each shortcut stands, by mode: {"clipboard": ["Super+Shift+V", "bound"], …}.
json shortcut_states(const json& answer) {
    json states = json::object();
    for (const auto& shortcut : answer["value"])
        states[shortcut["mode"].get<std::string>()] = {shortcut["accelerator"], shortcut["state"]};
    return states;
}

TEST(GlobalShortcuts, EachPressSendsOneEvent) {
    const AppUnderTest app;
    app.eval(record_events);
    for (const char* keys :
         {"super+shift+v", "super+shift+n", "super+shift+comma", "super+shift+v"})
        press(keys);
    const json expected = {"scrivlet://open-clipboard", "scrivlet://open-sticky",
                           "scrivlet://open-credentials", "scrivlet://open-clipboard"};
    EXPECT_TRUE(eventually([&] { return received(app) == expected; })) << received(app).dump();
    shell_output("sleep 0.3");
    EXPECT_EQ(received(app), expected);
}

// Ctrl+Shift+V is every terminal's paste: with Scrivlet running it must still reach the
// focused window.
TEST(GlobalShortcuts, LeaveTheTerminalsPasteKeyToTheFocusedWindow) {
    const AppUnderTest app;
    // Shown and listed first: a window mapped late would take the focus from the terminal.
    ASSERT_TRUE(history_ready(app));
    app.eval(record_events);
    OtherWindow terminal;
    shell_output("xdotool windowactivate --sync " + std::to_string(terminal.id()) +
                 " windowfocus --sync " + std::to_string(terminal.id()));
    for (const char* keys : {"ctrl+shift+v", "ctrl+shift+space", "ctrl+shift+comma"})
        press(keys);
    // Each is read in turn: the presses arrived in this order.
    for (const char* keys : {"ctrl+shift+v", "ctrl+shift+space", "ctrl+shift+comma"})
        EXPECT_TRUE(terminal.received_key(keys)) << keys;
    EXPECT_EQ(received(app), json::array());
}

TEST(GlobalShortcuts, AChangedShortcutFiresAtOnceAndAfterARestart) {
    AppUnderTest app;
    app.eval(record_events);
    const json answer =
        app.invoke("shortcuts_set", {{"mode", "clipboard"}, {"accelerator", "Control+Alt+J"}});
    EXPECT_EQ(shortcut_states(answer)["clipboard"], json({"Control+Alt+J", "bound"}))
        << answer.dump();
    press("super+shift+v");
    press("ctrl+alt+j");
    EXPECT_TRUE(eventually([&] { return received(app) == json{"scrivlet://open-clipboard"}; }))
        << received(app).dump();

    struct stat status {};
    ASSERT_EQ(::stat((app.app_dir() / "shortcuts.json").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    app.stop();
    app.start();
    app.eval(record_events);
    EXPECT_EQ(shortcut_states(app.invoke("shortcuts_get")),
              json({{"sticky", {"Super+Shift+N", "bound"}},
                    {"clipboard", {"Control+Alt+J", "bound"}},
                    {"credentials", {"Super+Shift+Comma", "bound"}}}));
    press("ctrl+alt+j");
    EXPECT_TRUE(eventually([&] { return received(app) == json{"scrivlet://open-clipboard"}; }))
        << received(app).dump();
}

// Opens the settings screen as Ctrl+, does.
void open_settings(const AppUnderTest& app) {
    ASSERT_TRUE(history_ready(app));
    page(app, "document.dispatchEvent(new KeyboardEvent('keydown', { key: ',', ctrlKey: true }));"
              "return null;");
}

// Starts recording the clipboard list's keys on the settings screen, in the focused window.
void record_clipboard_keys(const AppUnderTest& app) {
    open_settings(app);
    const std::string button =
        "document.querySelector(\"[aria-label='Clipboard History shortcut']\")";
    ASSERT_TRUE(eventually([&] { return page(app, "return !!" + button) == true; }));
    shell_output("xdotool windowactivate --sync " + std::to_string(app.x_window()));
    page(app, "const button = " + button + "; button.focus(); button.click(); return null;");
    ASSERT_TRUE(eventually([&] { return text_of(app, "[aria-pressed=true]").has_value(); }));
}

TEST(GlobalShortcuts, KeysPressedOnTheSettingsScreenTakeOverAtOnce) {
    const AppUnderTest app;
    record_clipboard_keys(app);
    // Super included: the engine may report it only as a key held down.
    press("super+alt+j");
    EXPECT_TRUE(eventually([&] {
        return shortcut_states(app.invoke("shortcuts_get"))["clipboard"] ==
               json({"Alt+Super+J", "bound"});
    })) << app.invoke("shortcuts_get").dump();
    EXPECT_TRUE(eventually([&] {
        return text_of(app, "[aria-label='Clipboard History shortcut']") == "Alt+Super+J";
    }));
    app.eval(record_events);
    press("super+alt+j");
    EXPECT_TRUE(eventually([&] { return received(app) == json{"scrivlet://open-clipboard"}; }))
        << received(app).dump();
}

TEST(GlobalShortcuts, WhileKeysAreRecordedTheShellLetsGoOfItsOwn) {
    const AppUnderTest app;
    app.eval(record_events);
    record_clipboard_keys(app);
    // The sticky note's keys reach the page, which refuses them for the clipboard list,
    // instead of opening the sticky note.
    press("super+shift+n");
    EXPECT_TRUE(eventually([&] { return text_of(app, "[role=alert]").has_value(); }));
    EXPECT_EQ(received(app), json::array());
    // Recording over, the keys are the shell's again.
    press("super+shift+n");
    EXPECT_TRUE(eventually([&] { return received(app) == json{"scrivlet://open-sticky"}; }))
        << received(app).dump();
}

TEST(GlobalShortcuts, KeysHeldByAnotherProgramAreShownTakenAndCostOneLine) {
    const HeldKeys held("super+shift+v");
    const AppUnderTest app;
    EXPECT_EQ(shortcut_states(app.invoke("shortcuts_get")),
              json({{"sticky", {"Super+Shift+N", "bound"}},
                    {"clipboard", {"Super+Shift+V", "taken"}},
                    {"credentials", {"Super+Shift+Comma", "bound"}}}));
    EXPECT_NE(app.standard_error().find("Unable to register Clipboard shortcut: the combination "
                                        "is held by another program or cannot be grabbed\n"),
              std::string::npos)
        << app.standard_error();

    // The settings screen says so beside the shortcut.
    open_settings(app);
    EXPECT_TRUE(eventually([&] {
        return page(app,
                    "return [...document.querySelectorAll('[role=status]')]"
                    ".some((status) => status.textContent === 'taken by another program')") == true;
    }));

    // Other keys are grabbed at once.
    const json changed =
        app.invoke("shortcuts_set", {{"mode", "clipboard"}, {"accelerator", "Super+Shift+J"}});
    EXPECT_EQ(shortcut_states(changed)["clipboard"], json({"Super+Shift+J", "bound"}));
}

TEST(GlobalShortcuts, ACombinationHeldElsewhereCostsOneLineAndStartUpGoesOn) {
    // Another session's Scrivlet on the same display: on this session's bus it would hand
    // over to the first instead of starting.
    const AppUnderTest holder(without_session_bus());
    const AppUnderTest second;
    const std::string errors = second.standard_error();
    for (const char* name : {"Sticky Note", "Clipboard", "Creds"})
        EXPECT_NE(errors.find(std::string("Unable to register ") + name +
                              " shortcut: the combination is held by another program or cannot "
                              "be grabbed\n"),
                  std::string::npos)
            << errors;
    EXPECT_TRUE(second.running());
}

} // namespace
} // namespace scrivlet::test
