// Scrivlet with a test-only door into its page: it runs the JavaScript sent to the Unix
// socket named by SCRIVLET_PROBE_SOCKET and answers with the JSON result. Built only with
// the tests; the scrivlet executable carries none of this. With SCRIVLET_PROBE_WITHOUT_POLICY
// set, the page comes without its content security policy, for tests of what lies behind it.
#include "common/glib_handle.hpp"
#include "shell/run.hpp"
#include "shell/schemes.hpp"

#include <cstdlib>
#include <gio/gunixsocketaddress.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using scrivlet::GCharPtr;
using scrivlet::GErrorPtr;
using scrivlet::GObjectPtr;

// Shared by the whole probe: main owns it for the length of run, and its address is the user data
// of every incoming signal.
struct Probe {
    WebKitWebView* view = nullptr;
    GObjectPtr<GSocketService> service;
};

// One per connection: made on the heap in on_incoming, passed through on_line and on_result, and
// freed by answer; it holds references to the connection and its line reader.
struct Request {
    WebKitWebView* view;
    GObjectPtr<GSocketConnection> connection;
    GObjectPtr<GDataInputStream> input;
};

// Each path through on_line and on_result ends here once: the reply is one line, write and close
// errors are ignored, and the request is deleted.
void answer(Request* request, const std::string& line) {
    GOutputStream* output = g_io_stream_get_output_stream(G_IO_STREAM(request->connection.get()));
    const std::string text = line + "\n";
    g_output_stream_write_all(output, text.data(), text.size(), nullptr, nullptr, nullptr);
    g_io_stream_close(G_IO_STREAM(request->connection.get()), nullptr, nullptr);
    delete request;
}

void on_result(GObject* view, GAsyncResult* result, gpointer data) {
    auto* request = static_cast<Request*>(data);
    GError* raw_error = nullptr;
    GObjectPtr<JSCValue> value(webkit_web_view_call_async_javascript_function_finish(
        WEBKIT_WEB_VIEW(view), result, &raw_error));
    const GErrorPtr error(raw_error);
    if (!value)
        return answer(request, nlohmann::json{{"ok", false}, {"error", error->message}}.dump());
    // Undefined has no JSON form, so a function that returns nothing is answered as
    // {"ok":true,"value":null}.
    GCharPtr json(jsc_value_is_undefined(value.get()) ? nullptr
                                                      : jsc_value_to_json(value.get(), 0));
    // The page's JSON text is spliced in as the value without being parsed again.
    answer(request, std::string(R"({"ok":true,"value":)") + (json ? json.get() : "null") + "}");
}

void on_line(GObject* input, GAsyncResult* result, gpointer data) {
    auto* request = static_cast<Request*>(data);
    // The line comes without its newline; end of stream or a read error gives a null body.
    GCharPtr body(g_data_input_stream_read_line_finish_utf8(G_DATA_INPUT_STREAM(input), result,
                                                            nullptr, nullptr));
    if (!body)
        return answer(request, R"({"ok":false,"error":"no script"})");
    // The line is a JSON string holding an async function body.
    const auto source = nlohmann::json::parse(body.get(), nullptr, false);
    // A line such as "return 1 + 1;" (quotes included) is accepted; a bare return 1 is not valid
    // JSON and gets this error.
    if (!source.is_string())
        return answer(request, R"({"ok":false,"error":"the script must be a JSON string"})");
    // The function body runs with no arguments in the page's own world; the request now belongs to
    // on_result.
    webkit_web_view_call_async_javascript_function(
        request->view, source.get_ref<const std::string&>().c_str(), -1, nullptr, nullptr, nullptr,
        nullptr, &on_result, request);
}

// GIO drops its reference to the connection when this handler returns, so the request takes its
// own; returning TRUE marks the connection as handled.
gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data) {
    auto* request = new Request{
        static_cast<Probe*>(data)->view,
        GObjectPtr<GSocketConnection>(G_SOCKET_CONNECTION(g_object_ref(connection))), nullptr};
    request->input.reset(
        g_data_input_stream_new(g_io_stream_get_input_stream(G_IO_STREAM(connection))));
    g_data_input_stream_read_line_async(request->input.get(), G_PRIORITY_DEFAULT, nullptr, &on_line,
                                        request);
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    const char* socket_path = std::getenv("SCRIVLET_PROBE_SOCKET");
    if (std::getenv("SCRIVLET_PROBE_WITHOUT_POLICY"))
        scrivlet::serve_pages_without_policy();
    Probe probe;
    // Without SCRIVLET_PROBE_SOCKET the app runs as usual, with no socket.
    return scrivlet::run(argc, argv, [&](WebKitWebView* view) {
        if (!socket_path)
            return;
        probe.view = view;
        probe.service.reset(g_socket_service_new());
        GObjectPtr<GSocketAddress> address(g_unix_socket_address_new(socket_path));
        g_socket_listener_add_address(G_SOCKET_LISTENER(probe.service.get()), address.get(),
                                      G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_DEFAULT, nullptr,
                                      nullptr, nullptr);
        // The probe's address stays valid because probe lives in main until run returns.
        g_signal_connect(probe.service.get(), "incoming", G_CALLBACK(&on_incoming), &probe);
        g_socket_service_start(probe.service.get());
    });
}
