/*
 * Serves the page's two custom URI schemes from in-process handlers: `scrivlet` answers from the
 * UI files compiled into the GResource bundle, and `asset` answers from PNG files under the app
 * data folder's images directory. Both handlers check the request, then hand bytes to `respond`,
 * which builds one response with its content type and headers. Any request they turn down, or
 * whose data cannot be found, gets the same not-found error through `refuse`. `pages_carry_policy`
 * is shared state read on every page request, so clearing it changes only responses served
 * afterwards.
 */
#include "shell/schemes.hpp"

#include "common/asset_path.hpp"
#include "common/glib_handle.hpp"

#include <array>
#include <string>
#include <utility>

namespace scrivlet {
namespace {

// Joined directly with the request path, so "/index.html" is looked up as
// "/com/scrivlet/desktop/ui/index.html".
constexpr std::string_view ui_resource_prefix = "/com/scrivlet/desktop/ui";

// Matched by suffix, first hit wins. No extension here ends with another one, so the order of
// entries does not change any result.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> mime_types{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".map", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".woff2", "font/woff2"},
    {".woff", "font/woff"},
    {".txt", "text/plain; charset=utf-8"},
}};

// A linear scan of the table, for example "/app.css" gives "text/css; charset=utf-8". A name with
// no known extension, or no extension at all, falls through to the generic binary type.
std::string_view mime_type_of(std::string_view path) {
    for (const auto& [extension, type] : mime_types)
        if (path.ends_with(extension))
            return type;
    return "application/octet-stream";
}

// Read on each page request; only `serve_pages_without_policy` clears it, and nothing sets it
// back.
bool pages_carry_policy = true;

void refuse(WebKitURISchemeRequest* request) {
    // Looks to the page exactly like a missing file.
    GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found"));
    webkit_uri_scheme_request_finish_error(request, error.get());
}

// `bytes` is wrapped in a memory stream that the response reads from, with its size as the
// declared length. The content type is set both as a header and on the response, and the policy
// header is added only when `with_policy` is true.
void respond(WebKitURISchemeRequest* request, GBytes* bytes, std::string_view mime,
             bool with_policy) {
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(bytes))));
    const std::string type(mime);
    // Setting headers replaces them all, the content type included.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", type.c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    if (with_policy)
        soup_message_headers_append(headers, "Content-Security-Policy",
                                    std::string(content_security_policy).c_str());
    webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void serve_page(WebKitURISchemeRequest* request, gpointer) {
    const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
    std::string path = webkit_uri_scheme_request_get_path(request);
    if (!uri.starts_with(page_origin) || path.find("..") != std::string::npos)
        return refuse(request);
    if (path.empty() || path == "/")
        path = "/index.html";
    GBytesPtr bytes(g_resources_lookup_data((std::string(ui_resource_prefix) + path).c_str(),
                                            G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
    // A path with no compiled-in file answers exactly like a refused one.
    if (!bytes)
        return refuse(request);
    respond(request, bytes.get(), mime_type_of(path), pages_carry_policy);
}

void serve_asset(WebKitURISchemeRequest* request, gpointer data) {
    // The user data registered with this handler is the `Paths` that `register_schemes` was given.
    const auto& paths = *static_cast<const platform::Paths*>(data);
    const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
    const auto app_dir = paths.app_data_dir();
    const auto file =
        uri.starts_with("asset://localhost/") && app_dir
            ? resolve_asset_path(webkit_uri_scheme_request_get_path(request), *app_dir / "images")
            : std::nullopt;
    gchar* contents = nullptr;
    gsize length = 0;
    if (!file || !g_file_get_contents(file->c_str(), &contents, &length, nullptr))
        return refuse(request);
    // The bytes take over the buffer that `g_file_get_contents` allocated, so it is freed with
    // them.
    GBytesPtr bytes(g_bytes_new_take(contents, length));
    // Every asset is labelled PNG whatever its name, and is sent without the page policy.
    respond(request, bytes.get(), "image/png", false);
}

} // namespace

void serve_pages_without_policy() {
    pages_carry_policy = false;
}

void register_schemes(WebKitWebContext* context, const platform::Paths& paths) {
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Both schemes are marked secure before their handlers are registered.
    for (const char* scheme : {"scrivlet", "asset"})
        webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_web_context_register_uri_scheme(context, "scrivlet", serve_page, nullptr, nullptr);
    // The request handlers receive user data as a non-const pointer, so the const is cast away
    // here and restored in `serve_asset`.
    webkit_web_context_register_uri_scheme(context, "asset", serve_asset,
                                           const_cast<platform::Paths*>(&paths), nullptr);
}

} // namespace scrivlet
