#include "shell/removal_fold.hpp"

#include "store/clip_database.hpp"

#include <algorithm>

namespace scrivlet {
namespace {

// The page's removals of one batch follow each other within milliseconds.
constexpr gint64 quiet_ms = 50;
// A batch that goes on longer is folded anyway, and again after it.
constexpr gint64 longest_delay_ms = 1000;

} // namespace

RemovalFold::~RemovalFold() {
    if (m_source == 0)
        return;
    g_source_remove(m_source);
    fold();
}

void RemovalFold::removed() {
    const gint64 now = g_get_monotonic_time();
    if (m_due_since == 0)
        m_due_since = now;
    if (m_source != 0)
        g_source_remove(m_source);
    const gint64 left_ms = longest_delay_ms - (now - m_due_since) / 1000;
    m_source = g_timeout_add(
        static_cast<guint>(std::clamp<gint64>(left_ms, 0, quiet_ms)),
        [](gpointer self) -> gboolean {
            auto* due = static_cast<RemovalFold*>(self);
            due->m_source = 0;
            due->fold();
            return G_SOURCE_REMOVE;
        },
        this);
}

void RemovalFold::fold() {
    m_due_since = 0;
    // A log that could not be emptied (a reader holding an old snapshot) is by the next fold.
    (void)fold_log(m_paths);
}

} // namespace scrivlet
