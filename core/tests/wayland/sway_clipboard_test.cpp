// The real app natively on a headless sway (scripts/with-sway-session.sh): the clipboard
// goes through the compositor's data-control protocol, so copies made by other clients
// are stored while Scrivlet is hidden or another window is focused, and its writes reach
// other clients without any input having reached it.
#include "shell/desktop_user.hpp"
#include "wayland/wayland_user.hpp"

#include <gtest/gtest.h>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the app's standard error for the messages it printed at startup about the session.
TEST(SwayClipboard, RunsNativelyAndReportsWhatTheSessionAllows) {
    const AppUnderTest app({}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    const std::string errors = app.standard_error();
    EXPECT_NE(errors.find("Scrivlet runs natively on Wayland: the compositor offers "
                          "zwlr_data_control_manager_v1"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("global shortcuts are not available in this Wayland session"),
              std::string::npos)
        << errors;
    // No message that the clipboard is held by another program.
    EXPECT_EQ(errors.find("held by another program"), std::string::npos) << errors;
    EXPECT_EQ(app.invoke("shell.capabilities"), resolves({{"announcesChanges", true},
                                                          {"capturesUnfocused", true},
                                                          {"globalShortcuts", false}}));
    EXPECT_EQ(text_of(app, ".home-summary__status"), "Watching clipboard");
    // The settings name the command to bind instead.
    page(app, "document.querySelector('[aria-label=\"Settings\"]').click(); return null;");
    // With no global shortcuts, the Shortcuts section shows the command line to bind instead.
    EXPECT_TRUE(eventually([&] {
        return text_of(app, "[aria-label=\"Shortcuts\"] code") == "scrivlet --toggle clipboard";
    }));
}

TEST(SwayClipboard, CopiesWhileHiddenAndWhileAnotherWindowIsFocusedAreStored) {
    const AppUnderTest app({}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    // Installs a page listener counting clipboard-changed events, to show the page was told of the
    // copy.
    app.eval("window.changes = 0; window.__SCRIVLET__.listen('scrivlet://clipboard-changed', "
             "() => { window.changes += 1; }); return null;");

    wl_copy(quoted("copied while Scrivlet is hidden"));
    EXPECT_TRUE(eventually([&] { return is_stored(app, "copied while Scrivlet is hidden"); }));
    EXPECT_GE(page(app, "return window.changes"), 1);

    ASSERT_EQ(app.launch({"--show"}).status, 0);
    // --show must first give Scrivlet focus, so that the next window is shown to take it away.
    ASSERT_TRUE(eventually([] { return sway_focused_title() == "Scrivlet"; }))
        << sway_focused_title();
    const OtherWaylandWindow other;
    ASSERT_TRUE(eventually([] { return sway_focused_title() == "Other"; })) << sway_focused_title();
    wl_copy(quoted("copied while another window is focused"));
    EXPECT_TRUE(
        eventually([&] { return is_stored(app, "copied while another window is focused"); }));
    EXPECT_EQ(sway_focused_title(), "Other");
}

TEST(SwayClipboard, PageWritesAreReadByOtherClientsAndForeignCopiesByThePage) {
    const AppUnderTest app({}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    const std::string text = "héllo\nwörld ✓";
    // No input ever reached Scrivlet: a write that needed a serial would be refused.
    EXPECT_EQ(app.invoke("clipboard.writeText", {{"text", text}}), resolves(nullptr));
    // wl-paste reads the text straight away, without polling.
    EXPECT_EQ(shell_output("wl-paste --no-newline"), text);
    EXPECT_EQ(app.invoke("clipboard.readText"), resolves(text));

    wl_copy(quoted("from wl-copy"));
    EXPECT_TRUE(
        eventually([&] { return app.invoke("clipboard.readText") == resolves("from wl-copy"); }));
    // A text copy gives no image.
    EXPECT_EQ(app.invoke("clipboard.readImage"), rejects("The clipboard holds no image"));

    const fs::path png = app.root() / "copied.png";
    write_image(png, 4, 3);
    wl_copy("--type image/png <" + png.string());
    json handle;
    // Polls until the foreign PNG is readable as an image handle.
    ASSERT_TRUE(eventually([&] {
        handle = app.invoke("clipboard.readImage");
        return handle.value("ok", false);
    })) << handle;
    // The handle's fingerprint reports the copied image's width of 4.
    EXPECT_EQ(
        app.invoke("clipboard_image_fingerprint", {{"image", handle["value"]}})["value"].value(
            "width", 0),
        4);
    // With an image on the clipboard, text reads as empty.
    EXPECT_EQ(app.invoke("clipboard.readText"), resolves(""));
    EXPECT_EQ(app.invoke("clipboard.writeImage", {{"image", handle["value"]}}), resolves(nullptr));
    const fs::path pasted = app.root() / "pasted.png";
    shell_output("wl-paste --type image/png >" + pasted.string());
    // Writing the handle back gives other clients a PNG of the same 4x3 size.
    EXPECT_EQ(shell_output("identify -format %wx%h " + pasted.string()), "4x3");
}

TEST(SwayClipboard, SecretsCarryThePasswordHintAndAreClearedAfterTheirDelay) {
    const AppUnderTest app({}, {"--hidden"});
    ASSERT_TRUE(history_ready(app));
    EXPECT_EQ(app.invoke("clipboard.writeText",
                         {{"text", "hunter2"}, {"secret", true}, {"clearAfterSeconds", 1}}),
              resolves(nullptr));
    EXPECT_EQ(shell_output("wl-paste --no-newline"), "hunter2");
    // The secret is offered with the password-manager hint type alongside its text.
    EXPECT_EQ(shell_output("wl-paste --no-newline --type x-kde-passwordManagerHint"), "secret");
    // The hint read through the compositor keeps the secret out of the page's reads.
    EXPECT_EQ(app.invoke("clipboard.readText"), resolves(""));
    // After the one-second delay, the clipboard offers no types at all. The 5000 argument lets
    // this poll run longer than the default.
    EXPECT_TRUE(eventually([] { return shell_output("wl-paste --list-types").empty(); }, 5000));

    // A secret is cleared only while it is still on the clipboard.
    EXPECT_EQ(app.invoke("clipboard.writeText",
                         {{"text", "hunter3"}, {"secret", true}, {"clearAfterSeconds", 1}}),
              resolves(nullptr));
    // Once another copy replaces the secret, the clearing after one second must leave that copy in
    // place, checked 2 s later.
    wl_copy(quoted("copied after the secret"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_EQ(shell_output("wl-paste --no-newline"), "copied after the secret");
}

} // namespace
} // namespace scrivlet::test
