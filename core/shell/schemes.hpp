#pragma once

#include "platform/paths.hpp"

#include <string_view>
#include <webkit2/webkit2.h>

namespace scrivlet {

inline constexpr std::string_view page_origin = "scrivlet://localhost/";
inline constexpr std::string_view page_url = "scrivlet://localhost/index.html";

inline constexpr std::string_view content_security_policy = "default-src 'self'; "
                                                            "img-src 'self' asset: data: blob:; "
                                                            "style-src 'self' 'unsafe-inline'; "
                                                            "connect-src 'self'; "
                                                            "frame-src 'none'";

// For the tests' probe only: from now on pages are served without the policy, so that a test
// reaches the checks standing behind it. Scrivlet itself never calls this.
void serve_pages_without_policy();

// The page's own scheme, serving the embedded interface, and the asset scheme, serving the
// PNG files of the images folder. `paths` must outlive the context.
void register_schemes(WebKitWebContext* context, const platform::Paths& paths);

} // namespace scrivlet
