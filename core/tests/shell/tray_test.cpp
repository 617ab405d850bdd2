// The tray of the real binary as a tray host sees it: the item that registers with a
// StatusNotifierWatcher of our own, its menu read and clicked through dbusmenu.
#include "common/glib_handle.hpp"
#include "shell/desktop_user.hpp"

#include <cstdlib>
#include <fstream>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <vector>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using GVariantPtr = std::unique_ptr<GVariant, FreeWith<g_variant_unref>>;

// Each test starts a Watcher before the app, so the item can register with it. Watcher runs
// status_notifier_watcher in a temporary directory and reads the first line of its record.
// registered_item polls that record until an item appears. item_property and TrayMenu make
// synchronous D-Bus calls through call(). TrayMenu takes its menu path from the item's Menu
// property and fetches the layout again on every read. That way, click always sends the id the
// menu has right now. This limit applies to each synchronous call; on timeout or error, call
// returns null.
constexpr int call_timeout_ms = 5000;

struct Item {
    std::string bus_name;
    std::string path;
};

// status_notifier_watcher, holding the watcher's name on the session bus while it lives.
class Watcher {
  public:
    Watcher() {
        char pattern[] = "/tmp/scrivlet-watcher-XXXXXX";
        // mkdtemp fills in the X's of pattern in place; m_root keeps the resulting directory.
        m_root = ::mkdtemp(pattern);
        const fs::path record = m_root / "record";
        m_process.reset(g_subprocess_new(G_SUBPROCESS_FLAGS_NONE, nullptr, SCRIVLET_WATCHER_PATH,
                                         record.c_str(), nullptr));
        // The record file appears only once the child holds the name. The constructor throws if
        // the spawn fails or the file never shows up.
        if (!m_process || !eventually([&] { return fs::exists(record); }))
            throw std::runtime_error("the StatusNotifierWatcher name could not be owned");
    }
    ~Watcher() {
        // Kills and reaps the child before its directory goes. The error_code overload of
        // remove_all keeps the destructor from throwing.
        g_subprocess_force_exit(m_process.get());
        g_subprocess_wait(m_process.get(), nullptr, nullptr);
        std::error_code error;
        fs::remove_all(m_root, error);
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // The first item that registered, if one did.
    std::optional<Item> item() const {
        std::ifstream record(m_root / "record");
        Item item;
        // Reads the first two whitespace-separated words. A record of ":1.42 /StatusNotifierItem"
        // gives bus_name ":1.42" and path "/StatusNotifierItem". An empty record, with the name
        // held but nothing registered, gives nullopt.
        if (!(record >> item.bus_name >> item.path))
            return std::nullopt;
        return item;
    }

  private:
    fs::path m_root;
    GObjectPtr<GSubprocess> m_process;
};

GVariantPtr call(const std::string& bus_name, const std::string& path, const char* interface,
                 const char* method, GVariant* parameters) {
    // g_bus_get_sync returns the process's shared session connection with a new reference, which
    // bus drops on return.
    GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    return GVariantPtr(g_dbus_connection_call_sync(
        bus.get(), bus_name.c_str(), path.c_str(), interface, method, parameters, nullptr,
        G_DBUS_CALL_FLAGS_NONE, call_timeout_ms, nullptr, nullptr));
}

// A string or object-path property of the StatusNotifierItem.
std::string item_property(const Item& item, const char* name) {
    const auto reply = call(item.bus_name, item.path, "org.freedesktop.DBus.Properties", "Get",
                            g_variant_new("(ss)", "org.kde.StatusNotifierItem", name));
    // A failed Get, or one that timed out, reads as an empty string.
    if (!reply)
        return {};
    GVariant* value = nullptr;
    g_variant_get(reply.get(), "(v)", &value);
    const GVariantPtr owned(value);
    // The returned pointer points into value. It is copied into the std::string before owned frees
    // value.
    return g_variant_get_string(value, nullptr);
}

struct MenuEntry {
    int id;
    std::string label;
};

class TrayMenu {
  public:
    explicit TrayMenu(const Item& item)
        : m_bus_name(item.bus_name), m_path(item_property(item, "Menu")) {}

    // The top-level entries in order, as GetLayout gives them.
    std::vector<MenuEntry> entries() const {
        const char* wanted[] = {"label", nullptr};
        // Parent 0 is the root, and depth 1 limits the reply to top-level entries. Only the label
        // property is asked for.
        const auto reply = call(m_bus_name, m_path, "com.canonical.dbusmenu", "GetLayout",
                                g_variant_new("(ii^as)", 0, 1, wanted));
        std::vector<MenuEntry> entries;
        if (!reply)
            return entries;
        // (revision, (id, properties, [<(id, properties, children)>, …]))
        const GVariantPtr root(g_variant_get_child_value(reply.get(), 1));
        // The root's third field is the array of children, each boxed in a variant.
        const GVariantPtr children(g_variant_get_child_value(root.get(), 2));
        for (gsize index = 0; index < g_variant_n_children(children.get()); ++index) {
            const GVariantPtr boxed(g_variant_get_child_value(children.get(), index));
            const GVariantPtr layout(g_variant_get_variant(boxed.get()));
            gint32 id = 0;
            // An entry without a label property keeps this empty string.
            const char* label = "";
            g_variant_get_child(layout.get(), 0, "i", &id);
            const GVariantPtr properties(g_variant_get_child_value(layout.get(), 1));
            // label borrows from properties. push_back copies it before properties is freed at the
            // end of the iteration.
            g_variant_lookup(properties.get(), "label", "&s", &label);
            entries.push_back({id, label});
        }
        return entries;
    }

    std::vector<std::string> labels() const {
        std::vector<std::string> labels;
        for (const auto& entry : entries())
            labels.push_back(entry.label);
        return labels;
    }

    // Chooses the entry as a tray host does on a click; answers whether the call went through.
    bool click(const std::string& label) const {
        // The layout is read again here so that the id sent belongs to the current menu. The call
        // sends id, "clicked", an int32 0 as data, and timestamp 0. It returns false when no entry
        // has the label or the call fails.
        for (const auto& entry : entries())
            if (entry.label == label)
                return call(m_bus_name, m_path, "com.canonical.dbusmenu", "Event",
                            g_variant_new("(isvu)", entry.id, "clicked", g_variant_new_int32(0),
                                          0U)) != nullptr;
        return false;
    }

  private:
    std::string m_bus_name;
    std::string m_path;
};

// The top-level entries, in the exact order the tests compare against.
const std::vector<std::string> menu_labels = {"Open Scrivlet", "Pause Monitoring",
                                              "Clear Recent History", "Settings", "Quit"};

Item registered_item(const Watcher& watcher) {
    std::optional<Item> item;
    // The assignment inside the predicate keeps the last read. The function throws if eventually
    // gives up with nothing registered.
    if (!eventually([&] { return (item = watcher.item()).has_value(); }))
        throw std::runtime_error("no tray item registered with the watcher");
    return *item;
}

TEST(Tray, RegistersItsItemWithIdTitleAndTheFiveEntries) {
    // Declared before app, so the name is held before the app starts and is released only after
    // the app is destroyed.
    const Watcher watcher;
    const AppUnderTest app;
    const Item item = registered_item(watcher);
    EXPECT_EQ(item_property(item, "Id"), "scrivlet-tray");
    EXPECT_EQ(item_property(item, "Title"), "Scrivlet");
    const TrayMenu menu(item);
    EXPECT_TRUE(eventually([&] { return menu.labels() == menu_labels; }));
}

TEST(Tray, OpenSettingsAndClearShowTheWindowAndTellThePage) {
    const Watcher watcher;
    const AppUnderTest app;
    const TrayMenu menu(registered_item(watcher));
    // The menu can be exported after the item registers, so it is polled until it is complete.
    ASSERT_TRUE(eventually([&] { return menu.labels() == menu_labels; }));
    ASSERT_TRUE(history_ready(app));
    app.eval(R"js(
        window.received = [];
        for (const name of ['scrivlet://open-settings', 'scrivlet://clear-history'])
            window.__SCRIVLET__.listen(name, () => window.received.push(name));
        return null;)js");
    // Reads the events the listeners above have collected so far.
    const auto received = [&] { return app.eval("return window.received")["value"]; };

    // Each shows the window: clearing the history asks first, on screen.
    const std::vector<std::pair<const char*, json>> cases = {
        {"Open Scrivlet", json::array()},
        {"Settings", {"scrivlet://open-settings"}},
        {"Clear Recent History", {"scrivlet://clear-history"}},
    };
    for (const auto& [label, events] : cases) {
        // The list is cleared and the window hidden before each click, so both the events and the
        // window being visible come from this click alone.
        app.eval("window.received = []; return null;");
        ASSERT_EQ(app.invoke("hide_scrivlet"), resolves(nullptr));
        ASSERT_TRUE(is_viewable(app, false));
        ASSERT_TRUE(menu.click(label)) << label;
        // "Open Scrivlet" only shows the window, so it expects an empty list.
        EXPECT_TRUE(eventually([&] { return received() == events; })) << label;
        EXPECT_TRUE(is_viewable(app, true)) << label;
    }
}

TEST(Tray, PauseStopsCaptureUntilChosenAgainAndQuitEndsWithStatusZero) {
    const Watcher watcher;
    AppUnderTest app;
    const TrayMenu menu(registered_item(watcher));
    ASSERT_TRUE(eventually([&] { return menu.labels() == menu_labels; }));
    // A pause chosen before the history has started would be undone by its start.
    ASSERT_TRUE(history_ready(app));
    app.eval(R"js(
        window.received = [];
        window.__SCRIVLET__.listen('scrivlet://toggle-monitoring',
                                   (payload) => window.received.push(payload));
        return null;)js");

    ASSERT_TRUE(menu.click("Pause Monitoring"));
    EXPECT_TRUE(eventually([&] {
        // The toggle event carries a null payload, so one click reads as [null].
        return app.eval("return window.received")["value"] == json::array({nullptr});
    })) << app.eval("return window.received").dump();
    {
        // The value copy_text returns is destroyed at the end of this block, before monitoring
        // resumes.
        const auto paused = copy_text(app, "copied while paused");
        // The change is announced at once and polled for every 900 ms; neither may capture.
        shell_output("sleep 2");
        EXPECT_FALSE(is_stored(app, "copied while paused"));
    }

    // The label stays as it was: choosing it again resumes monitoring.
    EXPECT_EQ(menu.labels(), menu_labels);
    ASSERT_TRUE(menu.click("Pause Monitoring"));
    // The second toggle event is seen as a list length of 2.
    ASSERT_TRUE(
        eventually([&] { return app.eval("return window.received.length")["value"] == 2; }));
    // The same wait sees a copy once monitoring is back.
    const auto resumed = copy_text(app, "copied after resuming");
    shell_output("sleep 2");
    EXPECT_TRUE(is_stored(app, "copied after resuming"));

    // Quit must end the process with exit status 0.
    menu.click("Quit");
    EXPECT_EQ(app.wait_for_exit(), 0);
}

TEST(Tray, WithoutAHostToShowItThePageSaysHowToComeBack) {
    const auto notice = [](const AppUnderTest& app) {
        // A missing notice element reads as "".
        return text_of(app, ".tray-notice").value_or("");
    };
    {
        // This first run has no watcher at all. It is scoped so that it has exited before the
        // second run starts.
        const AppUnderTest app;
        ASSERT_TRUE(history_ready(app));
        EXPECT_TRUE(eventually([&] {
            return notice(app).find("scrivlet --show") != std::string::npos;
        })) << notice(app);
    }
    const Watcher watcher;
    const AppUnderTest app;
    // The result is discarded. The call makes the test throw unless the item registered before the
    // page is checked.
    registered_item(watcher);
    ASSERT_TRUE(history_ready(app));
    // The note would have come with the page's first listeners.
    shell_output("sleep 0.5");
    EXPECT_EQ(notice(app), "");
}

} // namespace
} // namespace scrivlet::test
