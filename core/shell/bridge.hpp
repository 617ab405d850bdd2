#pragma once

#include "common/glib_handle.hpp"
#include "common/result.hpp"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <webkit2/webkit2.h>

namespace scrivlet {

// The answer to one `invoke` of the page, given once, now or later. Copies share it; a call
// left unanswered when the last copy goes is answered with a failure, so no promise hangs.
class BridgeReply {
  public:
    BridgeReply(WebKitScriptMessageReply* reply, JSCContext* context);
    // The JSON text of the value, or the message the page's promise rejects with.
    void operator()(const Result<std::string>& answer) const;

  private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The page's side door to the core: the `window.__SCRIVLET__` bootstrap at document start
// and the `scrivlet` script message handler, answering every call with an envelope. The
// handler exists only in a script world of the top frame's own, so no frame can post to it.
class Bridge {
  public:
    using Handler =
        std::function<void(std::string_view name, const nlohmann::json& args, BridgeReply reply)>;

    Bridge();
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    WebKitUserContentManager* content_manager() const { return m_content_manager.get(); }
    // From now on `handler` answers the messages arriving while `view` shows the page itself;
    // until then every message is refused.
    void attach(WebKitWebView* view, Handler handler) {
        m_view = view;
        m_handler = std::move(handler);
    }
    // Delivers an event to the page's listeners; lost when nothing listens.
    void emit(std::string_view event, std::string_view payload_json = "null") const;
    // Delivers an event with a null payload and calls `done` once every listener has
    // settled, with how many listened: none while the page is still loading. `done` is
    // never called once the bridge is gone.
    void deliver(std::string_view event, std::function<void(int heard)> done) const;
    // Delivers an event once the page listens to it, trying again for a while when it
    // does not yet (a launch asking for a view before the page has started).
    void emit_when_heard(std::string_view event) const;

  private:
    void deliver_until_heard(std::string event, gint64 give_up_at) const;
    GObjectPtr<GCancellable> alive_token() const;
    static gboolean on_message(WebKitUserContentManager*, JSCValue* message,
                               WebKitScriptMessageReply* reply, gpointer self);

    Handler m_handler;
    GObjectPtr<WebKitUserContentManager> m_content_manager;
    SignalConnection m_message_signal;
    WebKitWebView* m_view = nullptr;
    // Cancelled when the bridge goes, so late deliveries and retries find it gone.
    GObjectPtr<GCancellable> m_alive;
};

} // namespace scrivlet
