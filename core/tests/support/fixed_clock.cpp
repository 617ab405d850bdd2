/*
 * Fixes SQLite's notion of now for tests. The constructor copies the default VFS, points the
 * copy's two clock callbacks at a shared millisecond value, and registers the copy as the default.
 * The destructor makes the original the default again and then unregisters the copy.
 */
#include "support/fixed_clock.hpp"

namespace scrivlet::test {
namespace {

constexpr std::int64_t julian_epoch_ms = 210'866'760'000'000; // 1970-01-01 as a Julian day
// A single value for the whole process, which is why set() also reaches connections that are
// already open.
std::int64_t fixed_unix_ms = 0;

int fixed_time_int64(sqlite3_vfs*, sqlite3_int64* now) {
    *now = fixed_unix_ms + julian_epoch_ms;
    return SQLITE_OK;
}

int fixed_time(sqlite3_vfs*, double* now) {
    *now = static_cast<double>(fixed_unix_ms + julian_epoch_ms) / 86'400'000.0;
    return SQLITE_OK;
}

} // namespace

FixedClock::FixedClock(std::int64_t unix_ms) : m_original(sqlite3_vfs_find(nullptr)) {
    fixed_unix_ms = unix_ms;
    m_fixed = *m_original;
    m_fixed.zName = "scrivlet-fixed-clock";
    m_fixed.pNext = nullptr;
    m_fixed.xCurrentTime = fixed_time;
    m_fixed.xCurrentTimeInt64 = fixed_time_int64;
    sqlite3_vfs_register(&m_fixed, 1);
}

void FixedClock::set(std::int64_t unix_ms) {
    fixed_unix_ms = unix_ms;
}

FixedClock::~FixedClock() {
    sqlite3_vfs_register(m_original, 1);
    sqlite3_vfs_unregister(&m_fixed);
}

} // namespace scrivlet::test
