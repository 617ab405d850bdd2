#include "store/clip_database.hpp"

#include "common/private_files.hpp"
#include "store/clip_json.hpp"
#include "store/clip_sql.hpp"
#include "store/data_dirs.hpp"
#include "store/limits.hpp"

#include <nlohmann/json.hpp>
#include <system_error>

namespace scrivlet {

using namespace clip_sql;

namespace {

constexpr const char* database_file = "scrivlet.sqlite3";

// Long enough for another Scrivlet process to finish its write, short enough to answer.
constexpr int busy_timeout_ms = 5000;

// Each command opens and closes the database, and by default the last connection to close
// checkpoints (one more fsync) and deletes the log, which the next command creates again.
// Instead the log outlives the connection and is folded into the database, and emptied,
// once it holds this many pages: a connection that finds no other open reads the whole log
// back, so it must stay short. The log is durable either way.
constexpr int checkpoint_frames = 64;

int checkpoint_when_long(void*, sqlite3* connection, const char* schema, int frames) {
    if (frames >= checkpoint_frames)
        sqlite3_wal_checkpoint_v2(connection, schema, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return SQLITE_OK;
}

// The columns of the list statement, in its order.
enum Column {
    Id,
    Title,
    RawContent,
    NormalizedContent,
    ContentType,
    SourceApplication,
    CreatedAt,
    UpdatedAt,
    LastCopiedAt,
    CopyCount,
    IsFavorite,
    IsSensitive,
    ExpiresAt,
    TagsJson,
    DetectedLanguage,
    ImagePath,
    OcrText,
    DeletedAt,
    IsSnippet,
    Color,
};

// Reads one row; nullopt when a column holds a value of the wrong type.
class RowReader {
  public:
    explicit RowReader(const sqlite::Statement& row) : m_row(row) {}
    bool failed() const { return m_failed; }

    std::string text(Column column) {
        if (m_row.column_type(column) != SQLITE_TEXT) {
            m_failed = true;
            return {};
        }
        return std::string(m_row.column_text(column));
    }

    std::optional<std::string> optional_text(Column column) {
        if (m_row.column_type(column) == SQLITE_NULL)
            return std::nullopt;
        return text(column);
    }

    std::int64_t integer(Column column) {
        if (m_row.column_type(column) != SQLITE_INTEGER)
            m_failed = true;
        return m_row.column_int64(column);
    }

    bool boolean(Column column) { return integer(column) != 0; }

  private:
    const sqlite::Statement& m_row;
    bool m_failed = false;
};

// An unreadable tag list costs the record its tags, not its place in the history.
std::vector<std::string> parse_tags(const std::string& tags_json) {
    if (tags_json == "[]")
        return {};
    const auto parsed = nlohmann::json::parse(tags_json, nullptr, false);
    std::vector<std::string> tags;
    if (!parsed.is_array())
        return tags;
    for (const auto& tag : parsed) {
        if (!tag.is_string())
            return {};
        tags.push_back(tag.get<std::string>());
    }
    return tags;
}

std::optional<Clip> clip_from_row(const sqlite::Statement& row) {
    RowReader read(row);
    Clip clip;
    clip.id = read.text(Id);
    clip.title = read.text(Title);
    clip.raw_content = read.text(RawContent);
    clip.normalized_content = read.text(NormalizedContent);
    clip.content_type = read.text(ContentType);
    clip.source_application = read.optional_text(SourceApplication);
    clip.created_at = read.text(CreatedAt);
    clip.updated_at = read.text(UpdatedAt);
    clip.last_copied_at = read.text(LastCopiedAt);
    clip.copy_count = read.integer(CopyCount);
    clip.is_favorite = read.boolean(IsFavorite);
    clip.is_sensitive = read.boolean(IsSensitive);
    clip.expires_at = read.optional_text(ExpiresAt);
    clip.tags = parse_tags(read.text(TagsJson));
    clip.detected_language = read.optional_text(DetectedLanguage);
    clip.image_path = read.optional_text(ImagePath);
    clip.ocr_text = read.optional_text(OcrText);
    clip.deleted_at = read.optional_text(DeletedAt);
    clip.is_snippet = read.boolean(IsSnippet);
    clip.color = read.optional_text(Color);
    if (read.failed())
        return std::nullopt;
    return clip;
}

} // namespace

bool clip_sql::bind_clip(sqlite::Statement& statement, const Clip& clip, const std::string& tags) {
    return statement.bind(1, clip.id) && statement.bind(2, clip.title) &&
           statement.bind(3, clip.raw_content) && statement.bind(4, clip.normalized_content) &&
           statement.bind(5, clip.content_type) &&
           statement.bind_or_null(6, clip.source_application) &&
           statement.bind(7, clip.created_at) && statement.bind(8, clip.updated_at) &&
           statement.bind(9, clip.last_copied_at) && statement.bind(10, clip.copy_count) &&
           statement.bind(11, std::int64_t{clip.is_favorite}) &&
           statement.bind(12, std::int64_t{clip.is_sensitive}) &&
           statement.bind_or_null(13, clip.expires_at) && statement.bind(14, tags) &&
           statement.bind_or_null(15, clip.detected_language) &&
           statement.bind_or_null(16, clip.image_path) &&
           statement.bind_or_null(17, clip.ocr_text) &&
           statement.bind_or_null(18, clip.deleted_at) &&
           statement.bind(19, std::int64_t{clip.is_snippet.value_or(false)});
}

namespace {

std::optional<std::string> find_image_path(sqlite::Connection& connection, const std::string& id) {
    auto statement = connection.prepare(find_image_sql);
    if (!statement || !statement->bind(1, id) || statement->step() != sqlite::Step::Row ||
        statement->column_type(0) != SQLITE_TEXT)
        return std::nullopt;
    return std::string(statement->column_text(0));
}

// Only a PNG file directly in the images folder is ours to delete.
void remove_image_file(const platform::Paths& paths, const std::filesystem::path& file) {
    const auto images = prepare_image_data_dir(paths);
    if (!images || file.parent_path() != images.value() || file.extension() != ".png")
        return;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// SQLite would create the database with the umask's mode, and gives its -wal and -shm
// files the database's mode: created 0600 first, all three are the user's alone.
bool make_database_private(const std::filesystem::path& database) {
    return make_private_file(database) && tighten_if_present(database.string() + "-wal") &&
           tighten_if_present(database.string() + "-shm");
}

} // namespace

Result<sqlite::Connection> open_database(const platform::Paths& paths) {
    const auto directory = prepare_app_data_dir(paths);
    if (!directory)
        return directory.failure();
    const auto database = directory.value() / database_file;
    if (!make_database_private(database))
        return Failure{"Unable to open local clipboard storage"};
    auto connection = sqlite::Connection::open(database);
    if (!connection)
        return Failure{"Unable to open local clipboard storage"};
    sqlite3_busy_timeout(connection->handle(), busy_timeout_ms);
    sqlite3_db_config(connection->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_wal_hook(connection->handle(), checkpoint_when_long, nullptr);
    if (!connection->execute(schema_sql))
        return Failure{"Unable to initialize local clipboard storage"};
    if (!connection->execute(pragma_sql))
        return Failure{"Unable to prepare local clipboard storage"};
    return std::move(*connection);
}

namespace {

// A reader in another connection holding an older snapshot keeps the log from being
// emptied; waiting the whole busy timeout for it would hold up the main thread. So the
// fold waits briefly, and a log it could not empty is emptied by the next one.
constexpr int fold_wait_ms = 100;

void fold_log_into_database(sqlite::Connection& connection) {
    sqlite3_busy_timeout(connection.handle(), fold_wait_ms);
    sqlite3_wal_checkpoint_v2(connection.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                              nullptr);
    sqlite3_busy_timeout(connection.handle(), busy_timeout_ms);
}

} // namespace

Result<void> purge_expired(sqlite::Connection& connection) {
    auto statement = connection.prepare(purge_sql);
    if (!statement || statement->step() != sqlite::Step::Done)
        return Failure{"Unable to clean expired clipboard entries"};
    if (connection.changes() > 0)
        fold_log_into_database(connection);
    return {};
}

Result<ExpiryCheck> clips_expire(const platform::Paths& paths) {
    auto connection = open_database(paths);
    if (!connection)
        return connection.failure();
    if (auto purged = purge_expired(connection.value()); !purged)
        return purged.failure();
    ExpiryCheck check{.purged = connection->changes(), .next_in_ms = std::nullopt};
    auto next = connection->prepare(next_expiry_sql);
    if (!next || next->step() != sqlite::Step::Row)
        return Failure{"Unable to read clipboard history"};
    if (next->column_type(0) != SQLITE_NULL)
        check.next_in_ms = next->column_int64(0);
    return check;
}

Result<std::vector<Clip>> clips_list(const platform::Paths& paths) {
    auto connection = open_database(paths);
    if (!connection)
        return connection.failure();
    return clips_list(connection.value());
}

Result<std::vector<Clip>> clips_list(sqlite::Connection& connection) {
    if (auto purged = purge_expired(connection); !purged)
        return purged.failure();
    const Failure unreadable{"Unable to read clipboard history"};
    auto statement = connection.prepare(list_sql);
    if (!statement)
        return unreadable;
    std::vector<Clip> clips;
    for (;;) {
        switch (statement->step()) {
        case sqlite::Step::Done:
            return clips;
        case sqlite::Step::Failed:
            return unreadable;
        case sqlite::Step::Row:
            auto clip = clip_from_row(*statement);
            if (!clip)
                return unreadable;
            clips.push_back(std::move(*clip));
        }
    }
}

namespace {

bool write_clip(sqlite::Connection& connection, const Clip& clip) {
    auto row = connection.prepare(upsert_sql);
    if (!row || !bind_clip(*row, clip, tags_json(clip.tags)) || row->step() != sqlite::Step::Done)
        return false;
    auto color = connection.prepare(clip.color ? set_color_sql : clear_color_sql);
    return color && color->bind(1, clip.id) && (!clip.color || color->bind(2, *clip.color)) &&
           color->step() == sqlite::Step::Done;
}

} // namespace

Result<Clip> clips_upsert(const platform::Paths& paths, const Clip& clip) {
    if (auto valid = validate_clip(clip); !valid)
        return valid.failure();
    auto connection = open_database(paths);
    if (!connection)
        return connection.failure();
    if (auto purged = purge_expired(connection.value()); !purged)
        return purged.failure();
    // The row and its colour are written together or not at all.
    if (!connection->execute("BEGIN IMMEDIATE"))
        return Failure{"Unable to save clipboard entry"};
    if (!write_clip(connection.value(), clip) || !connection->execute("COMMIT")) {
        connection->execute("ROLLBACK");
        return Failure{"Unable to save clipboard entry"};
    }
    return clip;
}

Result<void> clips_remove_permanently(const platform::Paths& paths, const std::string& id,
                                      LogFold fold) {
    if (id.empty() || id.size() > max_id_bytes)
        return Failure{"Invalid clipboard entry"};
    auto connection = open_database(paths);
    if (!connection)
        return connection.failure();
    const auto image_path = find_image_path(connection.value(), id);
    auto statement = connection->prepare(delete_one_sql);
    if (!statement || !statement->bind(1, id) || statement->step() != sqlite::Step::Done)
        return Failure{"Unable to remove clipboard entry"};
    if (connection->changes() > 0 && fold == LogFold::now)
        fold_log_into_database(connection.value());
    if (image_path)
        remove_image_file(paths, *image_path);
    return {};
}

Result<void> fold_log(const platform::Paths& paths) {
    auto connection = open_database(paths);
    if (!connection)
        return connection.failure();
    fold_log_into_database(connection.value());
    return {};
}

Result<void> clips_clear(const platform::Paths& paths) {
    auto connection = open_database(paths);
    if (!connection)
        return connection.failure();
    if (!connection->execute(delete_all_sql))
        return Failure{"Unable to clear clipboard history"};
    fold_log_into_database(connection.value());
    if (const auto images = prepare_image_data_dir(paths)) {
        std::error_code ignored;
        std::filesystem::remove_all(images.value(), ignored);
        make_private_directory(images.value());
    }
    return {};
}

} // namespace scrivlet
