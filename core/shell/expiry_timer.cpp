#include "shell/expiry_timer.hpp"

#include "store/clip_database.hpp"

#include <algorithm>

namespace scrivlet {
namespace {

// GLib counts monotonic time, which stops while the machine sleeps: waking at least this
// often catches an expiry that passed during a sleep.
constexpr std::int64_t longest_wait_ms = 60'000;

// A failed purge (the database busy or gone) is tried again after this.
constexpr std::int64_t retry_ms = 5'000;

} // namespace

ExpiryTimer::ExpiryTimer(const platform::Paths& paths, std::function<void()> on_purged)
    : m_paths(paths), m_on_purged(std::move(on_purged)) {}

ExpiryTimer::~ExpiryTimer() {
    if (m_source != 0)
        g_source_remove(m_source);
}

void ExpiryTimer::check() {
    if (m_source != 0)
        g_source_remove(m_source);
    m_source = 0;
    const auto expiry = clips_expire(m_paths);
    if (expiry && expiry->purged > 0)
        m_on_purged();
    if (expiry && !expiry->next_in_ms)
        return;
    // One millisecond more than due: the row is then expired as the purge compares it.
    const std::int64_t wait =
        expiry ? std::clamp<std::int64_t>(*expiry->next_in_ms + 1, 0, longest_wait_ms) : retry_ms;
    m_source = g_timeout_add(
        static_cast<guint>(wait),
        [](gpointer self) -> gboolean {
            auto* timer = static_cast<ExpiryTimer*>(self);
            timer->m_source = 0;
            timer->check();
            return G_SOURCE_REMOVE;
        },
        this);
}

} // namespace scrivlet
