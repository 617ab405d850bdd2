/*
 * Thin owning wrappers over the SQLite C API. A Connection opens the database and prepares
 * Statements, which are bound, stepped and reset for reuse. Each wrapper finalizes or closes its
 * handle when destroyed.
 */
#include "common/sqlite.hpp"

namespace scrivlet::sqlite {

bool Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end once bind returns.
    return sqlite3_bind_text64(m_statement.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool Statement::bind(int index, std::int64_t number) {
    return sqlite3_bind_int64(m_statement.get(), index, number) == SQLITE_OK;
}

bool Statement::bind_or_null(int index, const std::optional<std::string>& text) {
    if (!text)
        return sqlite3_bind_null(m_statement.get(), index) == SQLITE_OK;
    return bind(index, *text);
}

Step Statement::step() {
    switch (sqlite3_step(m_statement.get())) {
    case SQLITE_ROW:
        return Step::Row;
    case SQLITE_DONE:
        return Step::Done;
    default:
        return Step::Failed;
    }
}

void Statement::reset() {
    // reset alone keeps the old bindings; clearing them means any parameter not bound again runs
    // as NULL.
    sqlite3_reset(m_statement.get());
    sqlite3_clear_bindings(m_statement.get());
}

// Text is fetched first, then its byte count; a NULL column gives an empty view, and any view
// points into SQLite's buffer, valid only until the next step or reset.
std::string_view Statement::column_text(int column) const {
    const auto* text = sqlite3_column_text(m_statement.get(), column);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_statement.get(), column));
    return text ? std::string_view(reinterpret_cast<const char*>(text), size) : std::string_view();
}

std::optional<Connection> Connection::open(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    const int status = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    // Wrapped before the status check, so a handle SQLite allocates despite failing is still
    // closed.
    Connection connection(handle);
    if (status != SQLITE_OK)
        return std::nullopt;
    return connection;
}

bool Connection::execute(const char* sql) {
    return sqlite3_exec(m_connection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<Statement> Connection::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int status = sqlite3_prepare_v2(m_connection.get(), sql.data(),
                                          static_cast<int>(sql.size()), &statement, nullptr);
    // SQL holding only white space or comments prepares to a null statement with SQLITE_OK; that
    // is refused too.
    if (status != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    return Statement(statement);
}

std::optional<std::int64_t> Connection::data_version() {
    auto statement = prepare("PRAGMA data_version");
    if (!statement || statement->step() != Step::Row)
        return std::nullopt;
    return statement->column_int64(0);
}

} // namespace scrivlet::sqlite
