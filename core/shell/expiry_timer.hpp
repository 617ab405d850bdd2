#pragma once

#include "platform/paths.hpp"

#include <functional>
#include <glib.h>

namespace scrivlet {

// Purges the clip database when its earliest expiry comes, window shown or hidden, so that
// an expired one-time code or password leaves the disk then, not at some later command.
class ExpiryTimer {
  public:
    // `on_purged` runs whenever a check deleted rows. `paths` must outlive the timer.
    ExpiryTimer(const platform::Paths& paths, std::function<void()> on_purged);
    ~ExpiryTimer();
    ExpiryTimer(const ExpiryTimer&) = delete;
    ExpiryTimer& operator=(const ExpiryTimer&) = delete;

    // Purges what has expired and waits for the next expiry; called whenever rows with an
    // expiry may have been written.
    void check();

  private:
    const platform::Paths& m_paths;
    std::function<void()> m_on_purged;
    guint m_source = 0;
};

} // namespace scrivlet
