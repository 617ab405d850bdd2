#pragma once

#include "platform/paths.hpp"

#include <glib.h>

namespace scrivlet {

// Folds the database's log once a batch of removals is over, instead of after each row:
// the page empties a large trash with one removal per row, and each fold writes the
// database and waits for the disk. The removed rows' bytes leave the log soon after the
// batch, and at the latest about a second after its first removal.
class RemovalFold {
  public:
    // `paths` must outlive the fold.
    explicit RemovalFold(const platform::Paths& paths) : m_paths(paths) {}
    // A fold still due is done now, so that quitting leaves nothing in the log.
    ~RemovalFold();
    RemovalFold(const RemovalFold&) = delete;
    RemovalFold& operator=(const RemovalFold&) = delete;

    // Called after each removal that left the fold to later.
    void removed();

  private:
    void fold();

    const platform::Paths& m_paths;
    // Pending exactly while a fold is due.
    guint m_source = 0;
    // Monotonic microseconds of the first removal not folded yet.
    gint64 m_due_since = 0;
};

} // namespace scrivlet
