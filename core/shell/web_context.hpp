#pragma once

#include "common/glib_handle.hpp"
#include "platform/paths.hpp"

#include <filesystem>
#include <webkit2/webkit2.h>

namespace scrivlet {

// Whether WebKit's web-process sandbox can start here: it needs bubblewrap and user
// namespaces, which containers often forbid.
bool web_sandbox_available();

// The web context of the page: storage kept in `data_dir`, under the app data folder (so
// local storage survives restarts), the page and asset schemes, and the web process sandbox
// wherever this machine can run it. `paths` must outlive the context.
GObjectPtr<WebKitWebContext> create_web_context(const std::filesystem::path& data_dir,
                                                const platform::Paths& paths);

} // namespace scrivlet
