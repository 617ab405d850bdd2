#pragma once

#include "common/sqlite.hpp"
#include "store/clip.hpp"

#include <string>
#include <string_view>

// The statements of the clip database, shared by the commands and their benchmark.
namespace scrivlet::clip_sql {

inline constexpr const char* schema_sql = R"sql(
CREATE TABLE IF NOT EXISTS clips (
    id TEXT PRIMARY KEY NOT NULL,
    title TEXT NOT NULL,
    raw_content TEXT NOT NULL,
    normalized_content TEXT NOT NULL,
    content_type TEXT NOT NULL,
    source_application TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    last_copied_at TEXT NOT NULL,
    copy_count INTEGER NOT NULL DEFAULT 1,
    is_favorite INTEGER NOT NULL DEFAULT 0,
    is_sensitive INTEGER NOT NULL DEFAULT 0,
    expires_at TEXT,
    tags_json TEXT NOT NULL DEFAULT '[]',
    detected_language TEXT,
    image_path TEXT,
    ocr_text TEXT,
    deleted_at TEXT,
    is_snippet INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS idx_clips_last_copied ON clips(last_copied_at DESC);
CREATE INDEX IF NOT EXISTS idx_clips_deleted ON clips(deleted_at);
CREATE INDEX IF NOT EXISTS idx_clips_expires ON clips(expires_at);
CREATE TABLE IF NOT EXISTS clip_colors (
    clip_id TEXT PRIMARY KEY NOT NULL,
    color TEXT NOT NULL
);
CREATE TRIGGER IF NOT EXISTS clip_colors_go_with_clips AFTER DELETE ON clips BEGIN
    DELETE FROM clip_colors WHERE clip_id = old.id;
END;
)sql";

// secure_delete zeroes a deleted row's bytes in its pages instead of leaving them in free
// space. Debian builds SQLite with it on; it is said here for any other build.
inline constexpr const char* pragma_sql =
    "PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON; PRAGMA secure_delete = ON;";

inline constexpr std::string_view purge_sql =
    "DELETE FROM clips WHERE is_favorite = 0 AND expires_at IS NOT NULL AND expires_at <= "
    "strftime('%Y-%m-%dT%H:%M:%fZ', 'now')";

// Milliseconds from now until the earliest expiry the purge will act on; NULL when none.
// Both instants are whole milliseconds, so rounding drops only the floating-point error.
// Only timestamps of the one form the purge compares as text are counted: for them the
// order of the text is the order of time.
inline constexpr std::string_view next_expiry_sql =
    "SELECT CAST(round((julianday(min(expires_at)) - julianday('now')) * 86400000.0) AS "
    "INTEGER) FROM clips "
    "WHERE is_favorite = 0 AND expires_at GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9].[0-9][0-9][0-9]"
    "Z'";

inline constexpr std::string_view list_sql =
    "SELECT id, title, raw_content, normalized_content, content_type, source_application, "
    "created_at, updated_at, last_copied_at, copy_count, is_favorite, is_sensitive, expires_at, "
    "tags_json, detected_language, image_path, ocr_text, deleted_at, is_snippet, "
    "clip_colors.color FROM clips LEFT JOIN clip_colors ON clip_colors.clip_id = clips.id "
    "ORDER BY last_copied_at DESC";

inline constexpr std::string_view upsert_sql =
    "INSERT INTO clips (id, title, raw_content, normalized_content, content_type, "
    "source_application, created_at, updated_at, last_copied_at, copy_count, is_favorite, "
    "is_sensitive, expires_at, tags_json, detected_language, image_path, ocr_text, deleted_at, "
    "is_snippet) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
    "?17, ?18, ?19) ON CONFLICT(id) DO UPDATE SET title=excluded.title, "
    "raw_content=excluded.raw_content, normalized_content=excluded.normalized_content, "
    "content_type=excluded.content_type, source_application=excluded.source_application, "
    "updated_at=excluded.updated_at, last_copied_at=excluded.last_copied_at, "
    "copy_count=excluded.copy_count, is_favorite=excluded.is_favorite, "
    "is_sensitive=excluded.is_sensitive, expires_at=excluded.expires_at, "
    "tags_json=excluded.tags_json, detected_language=excluded.detected_language, "
    "image_path=excluded.image_path, ocr_text=excluded.ocr_text, deleted_at=excluded.deleted_at, "
    "is_snippet=excluded.is_snippet";

inline constexpr std::string_view set_color_sql =
    "INSERT INTO clip_colors (clip_id, color) VALUES (?1, ?2) ON CONFLICT(clip_id) DO UPDATE "
    "SET color=excluded.color";
inline constexpr std::string_view clear_color_sql = "DELETE FROM clip_colors WHERE clip_id = ?1";

inline constexpr std::string_view find_image_sql = "SELECT image_path FROM clips WHERE id = ?1";
inline constexpr std::string_view delete_one_sql = "DELETE FROM clips WHERE id = ?1";
inline constexpr const char* delete_all_sql = "DELETE FROM clips";

// Binds the nineteen values of the upsert; `tags` is the record's tags as compact JSON.
bool bind_clip(sqlite::Statement& statement, const Clip& clip, const std::string& tags);

} // namespace scrivlet::clip_sql
