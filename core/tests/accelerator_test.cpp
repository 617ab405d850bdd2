/*
 * Checks to_gtk_accelerator and to_portal_trigger against fixed pairs of input and expected text,
 * and refused inputs against their exact error messages. The cases show modifier names read
 * without regard to case ("shift+7"), CmdOrCtrl and CommandOrControl taken as Control, modifiers
 * written in a fixed order whatever order they were given in, and key names mapped to GTK names (V
 * to v, PageDown to Page_Down).
 */
#include "common/accelerator.hpp"

#include <gtest/gtest.h>

namespace scrivlet {
namespace {

TEST(Accelerator, TranslatesTheProductsShortcutsAndOthers) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"CommandOrControl+Shift+Space", "<Control><Shift>space"},
        {"CommandOrControl+Shift+V", "<Control><Shift>v"},
        {"CommandOrControl+Shift+Comma", "<Control><Shift>comma"},
        {"CmdOrCtrl+Alt+F12", "<Control><Alt>F12"},
        {"shift+7", "<Shift>7"},
        {"Super+Shift+V", "<Shift><Super>v"},
        {"Shift+Alt+Ctrl+PageDown", "<Control><Alt><Shift>Page_Down"},
        {"Escape", "Escape"},
    };
    for (const auto& [accelerator, gtk] : cases) {
        const auto parsed = to_gtk_accelerator(accelerator);
        // ASSERT stops the test at the first failure, so value() is never read from a failed
        // result.
        ASSERT_TRUE(parsed) << accelerator << ": " << parsed.error();
        EXPECT_EQ(parsed.value(), gtk);
    }
}

TEST(Accelerator, RefusesWhatItCannotName) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "malformed accelerator \"\""},
        {"Shift+", "malformed accelerator \"Shift+\""},
        {"Control++V", "malformed accelerator \"Control++V\""},
        {"Hyper+V", "unknown modifier \"Hyper\""},
        {"Shift+Shift+V", "modifier \"Shift\" given twice"},
        {"Ctrl+CommandOrControl+V", "modifier \"CommandOrControl\" given twice"},
        {"Control+Shift", "unknown key \"Shift\""},
        {"Control+F25", "unknown key \"F25\""},
        {"Control+VV", "unknown key \"VV\""},
    };
    // Messages are compared whole, so any change to their wording fails here.
    // "Ctrl+CommandOrControl+V" shows that two names for one modifier count as a repeat, reported
    // under the later name.
    for (const auto& [accelerator, message] : cases) {
        const auto parsed = to_gtk_accelerator(accelerator);
        ASSERT_FALSE(parsed) << accelerator;
        EXPECT_EQ(parsed.error(), message);
    }
}

TEST(Accelerator, NamesPortalTriggers) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Super+Shift+V", "SHIFT+LOGO+v"},
        {"Super+Shift+Comma", "SHIFT+LOGO+comma"},
        {"Shift+Alt+Ctrl+PageDown", "CTRL+ALT+SHIFT+Page_Down"},
        {"CommandOrControl+F12", "CTRL+F12"},
    };
    for (const auto& [accelerator, trigger] : cases) {
        const auto named = to_portal_trigger(accelerator);
        ASSERT_TRUE(named) << accelerator << ": " << named.error();
        EXPECT_EQ(named.value(), trigger);
    }
    // An unknown modifier is refused with the same message by the portal translation as by the GTK
    // one.
    EXPECT_EQ(to_portal_trigger("Hyper+V").error(), "unknown modifier \"Hyper\"");
}

} // namespace
} // namespace scrivlet
