// Global shortcuts of the real binary: one event per key press, the line on standard error
// when another program holds a combination.
#include "shell/app_under_test.hpp"

#include <gtest/gtest.h>

namespace scrivlet::test {
namespace {

using nlohmann::json;

constexpr const char* record_events = R"js(
    window.received = [];
    for (const name of ['scrivlet://open-sticky', 'scrivlet://open-clipboard',
                        'scrivlet://open-credentials'])
        window.__SCRIVLET__.listen(name, (payload) => window.received.push([name, payload]));
    return null;)js";

TEST(GlobalShortcuts, EachPressSendsOneEvent) {
    const AppUnderTest app;
    app.eval(record_events);
    for (const char* keys :
         {"ctrl+shift+v", "ctrl+shift+space", "ctrl+shift+comma", "ctrl+shift+v"})
        shell_output(std::string("xdotool key --clearmodifiers ") + keys);
    const json expected = json::array({json::array({"scrivlet://open-clipboard", nullptr}),
                                       json::array({"scrivlet://open-sticky", nullptr}),
                                       json::array({"scrivlet://open-credentials", nullptr}),
                                       json::array({"scrivlet://open-clipboard", nullptr})});
    EXPECT_TRUE(eventually([&] { return app.eval("return window.received")["value"] == expected; }))
        << app.eval("return window.received").dump();
    shell_output("sleep 0.3");
    EXPECT_EQ(app.eval("return window.received")["value"], expected);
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
