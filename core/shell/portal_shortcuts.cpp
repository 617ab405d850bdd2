/*
 * Binds the shortcuts through the desktop portal's GlobalShortcuts interface over D-Bus. create
 * first probes synchronously that the interface answers, then asks for a session. Each request's
 * answer arrives later as a Response signal on a request object, and on_response routes it through
 * the member pointer m_answer: first to on_session, then to on_bound. Once a session exists,
 * bind_shortcuts sends every shortcut with its preferred trigger, and each answer rewrites
 * m_bound. Only one request waits at a time. Activated signals reach the handler only when they
 * name this session and a known shortcut id.
 */
#include "shell/portal_shortcuts.hpp"

#include "common/accelerator.hpp"
#include "platform/shortcut_defaults.hpp"

#include <algorithm>
#include <iostream>
#include <utility>

namespace scrivlet {
namespace {

constexpr const char* portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";
constexpr const char* shortcuts_interface = "org.freedesktop.portal.GlobalShortcuts";
// Activating the portal service the first time may take a moment; not more than this.
constexpr int version_timeout_ms = 3000;

using GVariantPtr = std::unique_ptr<GVariant, FreeWith<g_variant_unref>>;

// The portal names a request's object after the caller's unique bus name and the token the
// caller chose.
std::string request_path(GDBusConnection* bus, const std::string& token) {
    // The unique name begins with ':', which the +1 skips, and its dots become underscores:
    // ":1.42" with token "scrivlet3" gives
    // "/org/freedesktop/portal/desktop/request/1_42/scrivlet3".
    std::string sender = g_dbus_connection_get_unique_name(bus) + 1;
    std::ranges::replace(sender, '.', '_');
    return std::string(portal_path) + "/request/" + sender + "/" + token;
}

// The shortcut whose portal id is `id`, or the count when none is.
std::size_t shortcut_of(std::string_view id) {
    // Searched by each default's mode field; an unknown id yields the table's size, which callers
    // reject with index < size.
    return static_cast<std::size_t>(
        std::ranges::find(platform::shortcut_defaults, id, &platform::ShortcutDefault::mode) -
        platform::shortcut_defaults.begin());
}

// A request the portal refuses outright never gets an answer: standard error says why.
void report_refusal(GObject* bus, GAsyncResult* result, gpointer) {
    GError* raw_error = nullptr;
    // A successful reply carries nothing needed here and is released; only an error is reported.
    if (GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &raw_error))
        g_variant_unref(reply);
    const GErrorPtr error(raw_error);
    if (error)
        std::cerr << "Unable to register the shortcuts: the desktop portal refused the request ("
                  << error->message << ")" << std::endl;
}

} // namespace

Result<std::unique_ptr<PortalShortcuts>> PortalShortcuts::create(GDBusConnection* bus,
                                                                 const ShortcutKeys& keys,
                                                                 ShortcutHandler handler,
                                                                 std::function<void()> answered) {
    GError* raw_error = nullptr;
    // Reading the interface's version property fails at once, within 3 s, when no portal offers
    // GlobalShortcuts, instead of leaving create waiting for a Response that would never come.
    const GVariantPtr version(g_dbus_connection_call_sync(
        bus, portal_name, portal_path, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", shortcuts_interface, "version"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, version_timeout_ms, nullptr, &raw_error));
    if (!version) {
        const GErrorPtr error(raw_error);
        return Failure{std::string("the desktop portal offers no GlobalShortcuts (") +
                       error->message + ")"};
    }
    // The constructor is private, so the object is made with new rather than make_unique.
    std::unique_ptr<PortalShortcuts> shortcuts(
        new PortalShortcuts(bus, keys, std::move(handler), std::move(answered)));
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "session_handle_token",
                          g_variant_new_string("scrivlet"));
    // create returns before the answer: on_session runs later from the main loop, and keys stay
    // unbound until on_bound.
    shortcuts->request("CreateSession", {}, &options, &PortalShortcuts::on_session);
    return shortcuts;
}

PortalShortcuts::PortalShortcuts(GDBusConnection* bus, const ShortcutKeys& keys,
                                 ShortcutHandler handler, std::function<void()> answered)
    : m_bus(G_DBUS_CONNECTION(g_object_ref(bus))), m_handler(std::move(handler)),
      m_answered(std::move(answered)), m_keys(keys) {
    // Activated is subscribed for the object's whole life; on_activated filters by session, since
    // the subscription names no session.
    m_activated_signal = g_dbus_connection_signal_subscribe(
        bus, portal_name, shortcuts_interface, "Activated", portal_path, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &on_activated, this, nullptr);
}

PortalShortcuts::~PortalShortcuts() {
    // Both subscriptions go before the object does, so no signal reaches freed memory; the session
    // Close call is sent with no callback.
    g_dbus_connection_signal_unsubscribe(m_bus.get(), m_activated_signal);
    if (m_response_signal != 0)
        g_dbus_connection_signal_unsubscribe(m_bus.get(), m_response_signal);
    if (!m_session.empty())
        g_dbus_connection_call(m_bus.get(), portal_name, m_session.c_str(),
                               "org.freedesktop.portal.Session", "Close", nullptr, nullptr,
                               G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

bool PortalShortcuts::bind(std::size_t index, const std::string& accelerator) {
    // at throws for an index past the keys; the key is kept even before the session exists, so the
    // first bind_shortcuts already prefers it.
    m_keys.at(index) = accelerator;
    if (!m_session.empty())
        bind_shortcuts();
    // The answer to the request just sent has not come yet, so this is the state from the previous
    // answer.
    return m_bound[index];
}

bool PortalShortcuts::available() const {
    return std::ranges::any_of(m_bound, std::identity{});
}

void PortalShortcuts::request(const char* method, std::vector<GVariant*> arguments,
                              GVariantBuilder* options, Answer answer) {
    // A later request replaces one still unanswered, whose answer would be out of date.
    if (m_response_signal != 0)
        g_dbus_connection_signal_unsubscribe(m_bus.get(), m_response_signal);
    // A fresh token each time ("scrivlet1", "scrivlet2"…) gives each request its own object path,
    // so an answer to a replaced request matches no subscription.
    const std::string token = "scrivlet" + std::to_string(++m_requests);
    // Subscribed before the call, so that an answer sent at once is not missed.
    m_response_signal = g_dbus_connection_signal_subscribe(
        m_bus.get(), portal_name, "org.freedesktop.portal.Request", "Response",
        request_path(m_bus.get(), token).c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &on_response,
        this, nullptr);
    // Set before the call so on_response always finds the handler for this request.
    m_answer = answer;
    g_variant_builder_add(options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    // options, now carrying the handle token, is appended as the last argument after those the
    // caller gave.
    arguments.push_back(g_variant_builder_end(options));
    g_dbus_connection_call(m_bus.get(), portal_name, portal_path, shortcuts_interface, method,
                           g_variant_new_tuple(arguments.data(), arguments.size()), nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &report_refusal, nullptr);
}

void PortalShortcuts::bind_shortcuts() {
    GVariantBuilder shortcuts;
    g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
        // Shown by the desktop, e.g. "Open " followed by the action's name.
        const std::string description = "Open " + std::string(shortcut_actions[i].name);
        g_variant_builder_add(&properties, "{sv}", "description",
                              g_variant_new_string(description.c_str()));
        // Keys the portal cannot name leave the choice to the desktop.
        if (const auto trigger = to_portal_trigger(m_keys[i]))
            g_variant_builder_add(&properties, "{sv}", "preferred_trigger",
                                  g_variant_new_string(trigger.value().c_str()));
        // The id is the mode from shortcut_defaults, the same field shortcut_of searches, so ids
        // in answers and Activated signals map back to index i.
        g_variant_builder_add(&shortcuts, "(sa{sv})",
                              std::string(platform::shortcut_defaults[i].mode).c_str(),
                              &properties);
    }
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    // The empty string is passed as the parent window.
    request("BindShortcuts",
            {g_variant_new_object_path(m_session.c_str()), g_variant_builder_end(&shortcuts),
             g_variant_new_string("")},
            &options, &PortalShortcuts::on_bound);
}

void PortalShortcuts::on_session(guint32 response, GVariant* results) {
    const char* session = nullptr;
    // A nonzero response or an answer without session_handle leaves m_session empty, so bind never
    // sends BindShortcuts and the shortcuts stay unbound.
    if (response != 0 || !g_variant_lookup(results, "session_handle", "&s", &session)) {
        std::cerr << "Unable to register the shortcuts: the desktop portal made no shortcut "
                     "session (response "
                  << response << ")" << std::endl;
        return;
    }
    m_session = session;
    bind_shortcuts();
}

void PortalShortcuts::on_bound(guint32 response, GVariant* results) {
    GVariantIter* bound = nullptr;
    if (response != 0 || !g_variant_lookup(results, "shortcuts", "a(sa{sv})", &bound)) {
        std::cerr << "Unable to register the shortcuts: the desktop did not bind them (response "
                  << response << ")" << std::endl;
        // A refused bind clears every shortcut, and `answered` still runs so its caller learns the
        // state.
        m_bound.fill(false);
        m_answered();
        return;
    }
    // Cleared first, so a shortcut the new answer leaves out counts as unbound even if an earlier
    // answer bound it.
    m_bound.fill(false);
    const char* id = nullptr;
    GVariantIter* properties = nullptr;
    // g_variant_iter_loop frees the previous round's id and properties itself; only the outer
    // iterator needs freeing afterwards.
    while (g_variant_iter_loop(bound, "(&sa{sv})", &id, &properties))
        if (const std::size_t index = shortcut_of(id); index < m_bound.size())
            m_bound[index] = true;
    g_variant_iter_free(bound);
    for (std::size_t i = 0; i < m_bound.size(); ++i)
        if (!m_bound[i])
            std::cerr << "Unable to register " << shortcut_actions[i].name
                      << " shortcut: the desktop did not bind it" << std::endl;
    m_answered();
}

void PortalShortcuts::on_response(GDBusConnection*, const char*, const char*, const char*,
                                  const char*, GVariant* parameters, gpointer data) {
    auto& self = *static_cast<PortalShortcuts*>(data);
    // A request path answers once: the subscription goes now, and the zero keeps request() and the
    // destructor from removing it again.
    g_dbus_connection_signal_unsubscribe(self.m_bus.get(), self.m_response_signal);
    self.m_response_signal = 0;
    guint32 response = 0;
    GVariant* results = nullptr;
    // The "@a{sv}" form yields a new reference, which `owned` releases after the answer handler
    // returns.
    g_variant_get(parameters, "(u@a{sv})", &response, &results);
    const GVariantPtr owned(results);
    (self.*std::exchange(self.m_answer, nullptr))(response, results);
}

void PortalShortcuts::on_activated(GDBusConnection*, const char*, const char*, const char*,
                                   const char*, GVariant* parameters, gpointer data) {
    auto& self = *static_cast<PortalShortcuts*>(data);
    const char* session = nullptr;
    const char* id = nullptr;
    // The timestamp and options are skipped by passing null pointers; the strings point into
    // `parameters` and are not freed.
    g_variant_get(parameters, "(&o&st@a{sv})", &session, &id, nullptr, nullptr);
    const std::size_t index = shortcut_of(id);
    // m_session is empty before a session exists and a signal names an object path, so no
    // Activated signal is handled until on_session has stored one.
    if (session == self.m_session && index < shortcut_actions.size())
        self.m_handler(shortcut_actions[index].event);
}

} // namespace scrivlet
