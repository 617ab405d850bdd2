#pragma once

#include <functional>
#include <webkit2/webkit2.h>

namespace scrivlet {

// Called once the page's view exists, before the event loop starts.
using ViewHook = std::function<void(WebKitWebView*)>;

// Starts Scrivlet: services, dispatcher, window `main`, tray, shortcuts, then the event
// loop. Returns the exit status once the user quits (0), or 1 when start-up fails.
int run(int argc, char** argv, const ViewHook& hook = {});

} // namespace scrivlet
