#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace scrivlet::sqlite {

enum class Step { Row, Done, Failed };

// One prepared statement; parameters are 1-based, columns 0-based, as in SQLite.
class Statement {
  public:
    bool bind(int index, std::string_view text);
    bool bind(int index, std::int64_t number);
    bool bind_or_null(int index, const std::optional<std::string>& text);
    Step step();
    // Makes the statement ready to run again, its parameters cleared.
    void reset();

    int column_type(int column) const { return sqlite3_column_type(m_statement.get(), column); }
    std::string_view column_text(int column) const;
    std::int64_t column_int64(int column) const {
        return sqlite3_column_int64(m_statement.get(), column);
    }

  private:
    friend class Connection;
    explicit Statement(sqlite3_stmt* statement) : m_statement(statement) {}

    struct Finalize {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> m_statement;
};

class Connection {
  public:
    // Opened read-write, created when missing, with URI file names and without the
    // per-connection mutex: a connection is used by one thread at a time.
    static std::optional<Connection> open(const std::filesystem::path& file);

    bool execute(const char* sql);
    std::optional<Statement> prepare(std::string_view sql);
    // Rows changed by the last write statement of this connection.
    int changes() const { return sqlite3_changes(m_connection.get()); }
    // Moves whenever another connection commits to the database; this one's writes leave it.
    std::optional<std::int64_t> data_version();
    sqlite3* handle() const { return m_connection.get(); }

  private:
    explicit Connection(sqlite3* connection) : m_connection(connection) {}

    struct Close {
        void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
    };
    std::unique_ptr<sqlite3, Close> m_connection;
};

} // namespace scrivlet::sqlite
