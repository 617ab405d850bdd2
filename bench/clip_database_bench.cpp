// Prints the cost of clips_upsert and clips_list through the dispatcher, each beside a
// floor measured in the same run: the same statement on one long-lived connection; and the
// cost of emptying a trash row by row, with the log folded after each row or once after.
#include "commands/command_table.hpp"
#include "common/sqlite.hpp"
#include "common/utf8.hpp"
#include "platform/linux/libsecret_store.hpp"
#include "platform/linux/spawn_launcher.hpp"
#include "platform/linux/xdg_paths.hpp"
#include "store/clip_database.hpp"
#include "store/clip_json.hpp"
#include "store/clip_sql.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace scrivlet;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Times `rounds` calls of `body` and adds each duration, in milliseconds, to `samples`.
void sample(std::vector<double>& samples, int rounds, const std::function<void(int)>& body) {
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        body(round);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

double median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

Clip text_clip(const std::string& id) {
    Clip clip;
    clip.id = id;
    clip.title = "Copied text " + id;
    clip.raw_content = std::string(300, 'x') + id;
    clip.normalized_content = clip.raw_content;
    clip.content_type = "text";
    clip.created_at = clip.updated_at = clip.last_copied_at = "2024-05-01T09:30:00.000Z";
    clip.tags = {"bench"};
    return clip;
}

nlohmann::json upsert_args(const Clip& clip) {
    std::string text = "{\"clip\":";
    append_clip_json(text, clip);
    return nlohmann::json::parse(text + "}");
}

// The answer of a command that answers at once, as the store's commands do.
Result<std::string> answer_of(const CommandContext& context, std::string_view name,
                              const nlohmann::json& args) {
    std::optional<Result<std::string>> answer;
    dispatch(context, name, args, [&](Result<std::string> result) { answer = std::move(result); });
    return answer.value_or(Failure{"no answer"});
}

void must(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "benchmark setup failed: %s\n", what);
        std::exit(1);
    }
}

// The floor's JSON: every column written as it comes, with no record in between.
std::string rows_as_json(sqlite::Statement& statement) {
    std::string out = "[";
    while (statement.step() == sqlite::Step::Row) {
        if (out.size() > 1)
            out += ',';
        out += '{';
        for (int column = 0; column < 19; ++column) {
            if (column > 0)
                out += ',';
            out += "\"k\":";
            switch (statement.column_type(column)) {
            case SQLITE_NULL:
                out += "null";
                break;
            case SQLITE_INTEGER:
                out += std::to_string(statement.column_int64(column));
                break;
            default:
                append_json_string(out, statement.column_text(column));
            }
        }
        out += '}';
    }
    return out + "]";
}

// One long-lived connection with the command's durability settings and statements.
class Floor {
  public:
    explicit Floor(const fs::path& file) : m_db(sqlite::Connection::open(file)) {
        must(m_db && m_db->execute("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON;"),
             "floor connection");
        m_upsert = m_db->prepare(clip_sql::upsert_sql);
        must(m_upsert.has_value(), "floor upsert");
    }

    void upsert(const Clip& clip) {
        must(clip_sql::bind_clip(*m_upsert, clip, tags_json(clip.tags)) &&
                 m_upsert->step() == sqlite::Step::Done,
             "floor upsert step");
        m_upsert->reset();
    }

    std::string list() {
        auto select = m_db->prepare(clip_sql::list_sql);
        must(select.has_value(), "floor list");
        return rows_as_json(*select);
    }

    void execute(const char* sql) { must(m_db->execute(sql), sql); }

  private:
    std::optional<sqlite::Connection> m_db;
    std::optional<sqlite::Statement> m_upsert;
};

void bench_at(std::size_t stored) {
    const fs::path home = fs::temp_directory_path() / ("scrivlet-bench-" + std::to_string(stored));
    fs::remove_all(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const platform::XdgPaths paths;
    ImageTable images;
    const platform::SpawnLauncher launcher;
    platform::LibsecretStore secrets;
    const CommandContext context{
        .paths = paths, .images = images, .launcher = launcher, .secrets = secrets};
    must(answer_of(context, "clips_list", nlohmann::json::object()).has_value(), "first list");
    const fs::path database = home / "com.scrivlet.desktop" / "scrivlet.sqlite3";
    {
        Floor seeder(database);
        seeder.execute("BEGIN");
        for (std::size_t i = 0; i < stored; ++i)
            seeder.upsert(text_clip("seed-" + std::to_string(i)));
        seeder.execute("COMMIT");
    }

    // Blocks of command calls and floor calls alternate, so that a disk or a processor
    // busy with something else weighs on both alike. The floor's connection is closed while
    // the commands run: in use, a command holds the only connection.
    constexpr int blocks = 6;
    constexpr int upserts_per_block = 40;
    constexpr int lists_per_block = 5;
    std::vector<double> command_upserts, floor_upserts, command_lists, floor_lists;
    std::size_t listed_bytes = 0;
    for (int block = 0; block < blocks; ++block) {
        const std::string prefix = std::to_string(block) + "-";
        std::vector<nlohmann::json> calls;
        std::vector<Clip> floor_clips;
        for (int i = 0; i < upserts_per_block; ++i) {
            calls.push_back(upsert_args(text_clip("command-" + prefix + std::to_string(i))));
            floor_clips.push_back(text_clip("floor-" + prefix + std::to_string(i)));
        }
        sample(command_upserts, upserts_per_block, [&](int i) {
            must(answer_of(context, "clips_upsert", calls[i]).has_value(), "upsert");
        });
        sample(command_lists, lists_per_block, [&](int) {
            auto answer = answer_of(context, "clips_list", nlohmann::json::object());
            must(answer.has_value(), "list");
            listed_bytes = answer->size();
        });
        Floor floor(database);
        sample(floor_upserts, upserts_per_block, [&](int i) { floor.upsert(floor_clips[i]); });
        sample(floor_lists, lists_per_block,
               [&](int) { must(!floor.list().empty(), "floor json"); });
    }
    const double command_upsert = median(command_upserts);
    const double floor_upsert = median(floor_upserts);
    const double command_list = median(command_lists);
    const double floor_list = median(floor_lists);

    std::printf("%6zu clips  clips_upsert %7.3f ms  floor %7.3f ms  ratio %5.2fx\n", stored,
                command_upsert, floor_upsert, command_upsert / floor_upsert);
    std::printf("%6zu clips  clips_list   %7.3f ms  floor %7.3f ms  ratio %5.2fx  (%zu KB)\n",
                stored, command_list, floor_list, command_list / floor_list, listed_bytes / 1024);
    fs::remove_all(home);
}

} // namespace

// Removes `rows` trashed rows one call each, as the page empties the trash, folding the log
// as `fold` says, and once more after the last row when that was left for later.
double empty_trash_ms(std::size_t rows, LogFold fold) {
    const fs::path home = fs::temp_directory_path() / "scrivlet-bench-trash";
    fs::remove_all(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const platform::XdgPaths paths;
    for (std::size_t i = 0; i < rows; ++i)
        must(clips_upsert(paths, text_clip("trashed-" + std::to_string(i))).has_value(), "seed");
    const auto start = Clock::now();
    for (std::size_t i = 0; i < rows; ++i)
        must(clips_remove_permanently(paths, "trashed-" + std::to_string(i), fold).has_value(),
             "remove");
    if (fold == LogFold::later)
        must(fold_log(paths).has_value(), "fold");
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    fs::remove_all(home);
    return elapsed;
}

int main() {
    std::printf("median of each call; floor = the same SQL on one long-lived connection\n");
    for (const std::size_t stored : {1000u, 10000u})
        bench_at(stored);
    for (const std::size_t rows : {100u, 1000u})
        std::printf("%6zu rows   emptying the trash: log folded per row %8.1f ms, once %8.1f ms\n",
                    rows, empty_trash_ms(rows, LogFold::now), empty_trash_ms(rows, LogFold::later));
}
