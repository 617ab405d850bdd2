#pragma once

#include <cstdint>
#include <sqlite3.h>

namespace scrivlet::test {

// While it lives, SQLite's 'now' is the given instant for every new connection: the
// default VFS is swapped for a copy whose clock is fixed.
class FixedClock {
  public:
    explicit FixedClock(std::int64_t unix_ms);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    // Moves the instant, for the connections already open too.
    void set(std::int64_t unix_ms);

  private:
    sqlite3_vfs* m_original;
    sqlite3_vfs m_fixed;
};

} // namespace scrivlet::test
