#include "shell/bridge.hpp"

#include "common/utf8.hpp"
#include "shell/schemes.hpp"

#include <malloc.h>

namespace scrivlet {
namespace {

using Json = nlohmann::json;

constexpr const char* handler_name = "scrivlet";
// The script world of the handler and of the relay that alone posts to it: page code, in
// any frame, runs in the default world and cannot reach either.
constexpr const char* handler_world = "scrivlet";
constexpr const char* bootstrap_resource = "/com/scrivlet/desktop/shell/bootstrap.js";
constexpr const char* relay_resource = "/com/scrivlet/desktop/shell/relay.js";
// Building a reply this large (a long history) leaves freed heap that the allocator would
// otherwise keep for the life of the process.
constexpr std::size_t large_reply_bytes = 1 << 20;
// How long, and how often, an event waits for the page to listen.
constexpr gint64 hearing_wait_us = 30 * G_USEC_PER_SEC;
constexpr guint hearing_retry_ms = 100;

// One delivery under way; it holds the bridge's cancellable to learn whether the bridge
// is still there when the page answers.
struct Delivery {
    GObjectPtr<GCancellable> alive;
    std::function<void(int)> done;
};

void on_delivered(GObject* view, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<Delivery> delivery(static_cast<Delivery*>(data));
    GError* raw_error = nullptr;
    GObjectPtr<JSCValue> value(webkit_web_view_call_async_javascript_function_finish(
        WEBKIT_WEB_VIEW(view), result, &raw_error));
    const GErrorPtr error(raw_error);
    if (g_cancellable_is_cancelled(delivery->alive.get()))
        return;
    // A page without the bootstrap or still loading fails the call: nobody heard.
    delivery->done(value && jsc_value_is_number(value.get()) ? jsc_value_to_int32(value.get()) : 0);
}

std::string envelope(const Result<std::string>& answer) {
    if (answer)
        return R"({"ok":true,"value":)" + answer.value() + "}";
    return Json{{"ok", false}, {"error", answer.error()}}.dump(-1, ' ', false,
                                                               Json::error_handler_t::replace);
}

// Adds an embedded script to the top frame alone, at document start, in `world` (the
// default world when null).
void add_top_frame_script(WebKitUserContentManager* manager, const char* resource,
                          const char* world) {
    GBytesPtr bytes(g_resources_lookup_data(resource, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    const std::string source(data, size);
    const auto frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
    const auto time = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
    WebKitUserScript* script =
        world ? webkit_user_script_new_for_world(source.c_str(), frames, time, world, nullptr,
                                                 nullptr)
              : webkit_user_script_new(source.c_str(), frames, time, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

} // namespace

struct BridgeReply::State {
    WebKitScriptMessageReply* reply;
    GObjectPtr<JSCContext> context;
    bool answered = false;

    void answer(const Result<std::string>& result) {
        if (answered)
            return;
        answered = true;
        // Sent as one string for the page to parse: a value built here would be copied
        // object by object to the web process, which is slow for a long history.
        const std::string text = ascii_json(envelope(result));
        // Made in the message's own context: WebKit may crash while sending a string made in
        // a context of its own.
        GObjectPtr<JSCValue> value(jsc_value_new_string(context.get(), text.c_str()));
        webkit_script_message_reply_return_value(reply, value.get());
        if (text.size() >= large_reply_bytes)
            malloc_trim(0);
    }

    ~State() {
        answer(Failure{"Scrivlet could not answer the call"});
        webkit_script_message_reply_unref(reply);
    }
};

BridgeReply::BridgeReply(WebKitScriptMessageReply* reply, JSCContext* context)
    : m_state(new State{webkit_script_message_reply_ref(reply),
                        GObjectPtr<JSCContext>(JSC_CONTEXT(g_object_ref(context)))}) {}

void BridgeReply::operator()(const Result<std::string>& answer) const {
    m_state->answer(answer);
}

Bridge::Bridge()
    : m_content_manager(webkit_user_content_manager_new()),
      // Connected before the handler is registered, so no message goes unheard.
      m_message_signal(m_content_manager.get(), "script-message-with-reply-received::scrivlet",
                       &Bridge::on_message, this),
      m_alive(g_cancellable_new()) {
    add_top_frame_script(m_content_manager.get(), bootstrap_resource, nullptr);
    add_top_frame_script(m_content_manager.get(), relay_resource, handler_world);
    webkit_user_content_manager_register_script_message_handler_with_reply(
        m_content_manager.get(), handler_name, handler_world);
}

Bridge::~Bridge() {
    g_cancellable_cancel(m_alive.get());
    webkit_user_content_manager_unregister_script_message_handler_in_world(
        m_content_manager.get(), handler_name, handler_world);
}

gboolean Bridge::on_message(WebKitUserContentManager*, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self) {
    const auto& bridge = *static_cast<Bridge*>(self);
    const BridgeReply answer(reply, jsc_value_get_context(message));
    const char* uri = bridge.m_view ? webkit_web_view_get_uri(bridge.m_view) : nullptr;
    if (!uri || !std::string_view(uri).starts_with(page_origin)) {
        answer(Failure{"Scrivlet refused a call from outside its page"});
        return TRUE;
    }
    Json call;
    if (jsc_value_is_string(message)) {
        GCharPtr text(jsc_value_to_string(message));
        call = Json::parse(text.get(), nullptr, false);
    }
    const auto name = call.is_object() ? call.find("name") : call.end();
    if (!call.is_object() || name == call.end() || !name->is_string()) {
        answer(Failure{"Scrivlet refused a malformed call"});
        return TRUE;
    }
    const auto args = call.find("args");
    bridge.m_handler(name->get_ref<const std::string&>(), args == call.end() ? Json() : *args,
                     answer);
    return TRUE;
}

GObjectPtr<GCancellable> Bridge::alive_token() const {
    return GObjectPtr<GCancellable>(G_CANCELLABLE(g_object_ref(m_alive.get())));
}

void Bridge::deliver(std::string_view event, std::function<void(int heard)> done) const {
    if (!m_view)
        return done(0);
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "event", "s", std::string(event).c_str());
    webkit_web_view_call_async_javascript_function(
        m_view, "return await window.__SCRIVLET__.emit(event, null);", -1,
        g_variant_dict_end(&arguments), nullptr, nullptr, m_alive.get(), &on_delivered,
        new Delivery{alive_token(), std::move(done)});
}

void Bridge::emit_when_heard(std::string_view event) const {
    deliver_until_heard(std::string(event), g_get_monotonic_time() + hearing_wait_us);
}

void Bridge::deliver_until_heard(std::string event, gint64 give_up_at) const {
    deliver(event, [this, event, give_up_at](int heard) {
        if (heard > 0 || g_get_monotonic_time() > give_up_at)
            return;
        // Like a delivery, a retry holds the cancellable to learn whether the bridge is gone.
        struct Retry {
            const Bridge* bridge;
            GObjectPtr<GCancellable> alive;
            std::string event;
            gint64 give_up_at;
        };
        g_timeout_add_full(
            G_PRIORITY_DEFAULT, hearing_retry_ms,
            [](gpointer data) -> gboolean {
                const auto& retry = *static_cast<Retry*>(data);
                if (!g_cancellable_is_cancelled(retry.alive.get()))
                    retry.bridge->deliver_until_heard(retry.event, retry.give_up_at);
                return G_SOURCE_REMOVE;
            },
            new Retry{this, alive_token(), event, give_up_at},
            [](gpointer data) { delete static_cast<Retry*>(data); });
    });
}

void Bridge::emit(std::string_view event, std::string_view payload_json) const {
    if (!m_view)
        return;
    const std::string script =
        "window.__SCRIVLET__.emit(" + Json(event).dump() + ", " + std::string(payload_json) + ");";
    webkit_web_view_evaluate_javascript(m_view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

} // namespace scrivlet
