#pragma once

namespace scrivlet {

// Whether a StatusNotifier host (a panel that shows tray icons) is on the session bus; a
// desktop without one shows no tray icon at all.
bool tray_host_present();

} // namespace scrivlet
