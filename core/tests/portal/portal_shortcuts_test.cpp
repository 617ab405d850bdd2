// The portal shortcut client against a fake desktop portal (fake_portal.py) on a private
// session bus: Debian's portals offer no GlobalShortcuts interface to test it against.
#include "shell/portal_shortcuts.hpp"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <vector>

namespace scrivlet {
namespace {

using Triggers = std::map<std::string, std::string>;

// Polls condition for up to five seconds, ten milliseconds apart, and returns false on timeout.
// Between polls it dispatches every pending event of the default main context, so D-Bus replies
// and signals reach the client's callbacks. Without that, nothing asynchronous would ever arrive
// on this single thread.
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A private session bus, with the fake portal on it in `mode` unless that is empty.
class PortalSession {
  public:
    // Starts a throwaway bus and connects to it as a message bus client. With an empty mode no
    // portal runs. Otherwise the fake portal is launched with mode as its argument, and
    // construction waits until it owns the portal's name, so no client calls before it is there.
    explicit PortalSession(const std::string& mode) : m_dbus(g_test_dbus_new(G_TEST_DBUS_NONE)) {
        g_test_dbus_up(m_dbus.get());
        bus.reset(g_dbus_connection_new_for_address_sync(
            g_test_dbus_get_bus_address(m_dbus.get()),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr));
        if (mode.empty())
            return;
        m_portal.reset(g_subprocess_new(G_SUBPROCESS_FLAGS_NONE, nullptr, FAKE_PORTAL_PATH,
                                        mode.c_str(), nullptr));
        EXPECT_TRUE(eventually([&] { return portal_owned(); }));
    }
    // Tears down in reverse order: first the portal process, then the connection is closed and
    // released, and only then is the bus brought down.
    ~PortalSession() {
        if (m_portal)
            g_subprocess_force_exit(m_portal.get());
        g_dbus_connection_close_sync(bus.get(), nullptr, nullptr);
        bus.reset();
        g_test_dbus_down(m_dbus.get());
    }
    PortalSession(const PortalSession&) = delete;
    PortalSession& operator=(const PortalSession&) = delete;

    // The preferred trigger of each shortcut the portal was asked to bind.
    Triggers triggers() {
        Triggers out;
        // control returns null when the call fails, and the map then stays empty.
        if (GVariant* answer = control("Triggers", nullptr)) {
            GVariantIter* entries = nullptr;
            // The borrowed &s strings live only until the iterator moves on, so each one is copied
            // into the map.
            g_variant_get(answer, "(a{ss})", &entries);
            const char* id = nullptr;
            const char* trigger = nullptr;
            while (g_variant_iter_loop(entries, "{&s&s}", &id, &trigger))
                out[id] = trigger;
            g_variant_iter_free(entries);
            g_variant_unref(answer);
        }
        return out;
    }
    // How many requests the portal has answered; their answers reach the client's main
    // context before this does.
    unsigned answered() {
        // The count is read first and the main context drained after it, because the counted
        // answers were sent ahead of this reply.
        guint32 count = 0;
        if (GVariant* answer = control("Answered", nullptr)) {
            g_variant_get(answer, "(u)", &count);
            g_variant_unref(answer);
        }
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        return count;
    }
    // The desktop's report that the user pressed shortcut `id`.
    void activate(const char* id) {
        if (GVariant* answer = control("Activate", g_variant_new("(s)", id)))
            g_variant_unref(answer);
    }

    GObjectPtr<GDBusConnection> bus;

  private:
    bool portal_owned() {
        // Asks the bus daemon whether the portal's name has an owner. A failed call counts as not
        // owned.
        GVariant* answer = g_dbus_connection_call_sync(
            bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", "org.freedesktop.portal.Desktop"),
            G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        gboolean owned = FALSE;
        if (answer) {
            g_variant_get(answer, "(b)", &owned);
            g_variant_unref(answer);
        }
        return owned;
    }
    GVariant* control(const char* method, GVariant* parameters) {
        // A blocking call on the fake portal's control interface, with no reply type checked. The
        // caller owns the returned variant, or null on failure, and must unref it.
        return g_dbus_connection_call_sync(bus.get(), "org.freedesktop.portal.Desktop",
                                           "/org/freedesktop/portal/desktop",
                                           "org.scrivlet.FakePortal", method, parameters, nullptr,
                                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    }

    GObjectPtr<GTestDBus> m_dbus;
    GObjectPtr<GSubprocess> m_portal;
};

TEST(PortalShortcuts, BindsTheShortcutsWithTheirKeysAndRelaysActivations) {
    PortalSession session("offers");
    std::vector<std::string> events;
    int answers = 0;
    auto shortcuts = PortalShortcuts::create(
        session.bus.get(), default_shortcut_keys(),
        [&](std::string_view event) { events.emplace_back(event); }, [&] { ++answers; });
    ASSERT_TRUE(shortcuts) << shortcuts.error();
    PortalShortcuts& portal = *shortcuts.value();
    // Binding finishes asynchronously, so right after create nothing is available yet.
    EXPECT_FALSE(portal.available());
    ASSERT_TRUE(eventually([&] { return portal.available(); }));
    // By the time the shortcuts are available, the answer callback has fired exactly once.
    EXPECT_EQ(answers, 1);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(portal.is_bound(i)) << i;
    EXPECT_EQ(session.triggers(), (Triggers{{"sticky", "SHIFT+LOGO+n"},
                                            {"clipboard", "SHIFT+LOGO+v"},
                                            {"credentials", "SHIFT+LOGO+comma"}}));

    session.activate("clipboard");
    // An id the client never bound is dropped, so only two events arrive, in the order they were
    // activated.
    session.activate("not-ours");
    session.activate("sticky");
    ASSERT_TRUE(eventually([&] { return events.size() >= 2; }));
    EXPECT_EQ(events,
              (std::vector<std::string>{"scrivlet://open-clipboard", "scrivlet://open-sticky"}));

    // New keys go to the desktop; the shortcut stays bound meanwhile.
    EXPECT_TRUE(portal.bind(2, "Ctrl+Alt+K"));
    EXPECT_EQ(portal.keys()[2], "Ctrl+Alt+K");
    EXPECT_TRUE(eventually([&] { return session.triggers()["credentials"] == "CTRL+ALT+k"; }));
    EXPECT_TRUE(portal.is_bound(2));
}

TEST(PortalShortcuts, ReportsWhatTheDesktopDoesNotOffer) {
    // An empty mode means no portal on the bus at all, and absent runs one without
    // GlobalShortcuts. Both make create fail.
    for (const std::string mode : {"", "absent"}) {
        PortalSession session(mode);
        const auto shortcuts = PortalShortcuts::create(
            session.bus.get(), default_shortcut_keys(), [](auto) {}, [] {});
        ASSERT_FALSE(shortcuts) << mode;
        EXPECT_TRUE(shortcuts.error().starts_with("the desktop portal offers no GlobalShortcuts"))
            << shortcuts.error();
    }

    // The user cancels the desktop's dialog: nothing is bound.
    PortalSession session("refuses");
    int answers = 0;
    auto shortcuts = PortalShortcuts::create(
        session.bus.get(), default_shortcut_keys(), [](auto) {}, [&] { ++answers; });
    ASSERT_TRUE(shortcuts) << shortcuts.error();
    // The session, then the refusal.
    ASSERT_TRUE(eventually([&] { return session.answered() == 2; }));
    // The refusal still reports once through the answer callback, yet it leaves nothing available
    // or bound.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(shortcuts.value()->available());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(shortcuts.value()->is_bound(i)) << i;
}

} // namespace
} // namespace scrivlet
