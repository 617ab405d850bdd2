/*
 * Builds the fixed table of commands the page can call and sends a named call to its entry.
 * build_table pairs each name with its argument keys and a function of the CommandContext, and
 * command_table builds that list once and hands out a span over it. dispatch finds the entry by
 * name, accepts only an object or null as arguments, and wraps the answer so that an exception
 * from a run produces a failure only when the run had not answered yet.
 */
#include "commands/command_table.hpp"

#include "actions/data_folder.hpp"
#include "actions/external_target.hpp"
#include "actions/file_export.hpp"
#include "actions/terminal_command.hpp"
#include "commands/shortcut_commands.hpp"
#include "commands/start_at_login.hpp"
#include "commands/window_commands.hpp"
#include "store/clip_database.hpp"
#include "vault/credential_vault.hpp"

#include <algorithm>
#include <exception>
#include <memory>

namespace scrivlet {
namespace {

using Json = nlohmann::json;

// Entries keep this order in command_table. The leading + turns each lambda into a plain function
// pointer, which the command overloads need to deduce their types. A return of Result answers at
// once; a void return with a Done parameter answers later.
std::vector<Command> build_table() {
    return {
        command(
            "clips_list", {}, +[](const CommandContext& c) { return clips_list(c.paths); }),
        command(
            "clips_upsert", {"clip"},
            +[](const CommandContext& c, const Clip& clip) { return clips_upsert(c.paths, clip); }),
        command(
            "clips_remove_permanently", {"id"},
            +[](const CommandContext& c, const std::string& id) {
                return clips_remove_permanently(
                    c.paths, id, c.fold_removals_later ? LogFold::later : LogFold::now);
            }),
        command(
            "clips_clear", {}, +[](const CommandContext& c) { return clips_clear(c.paths); }),
        command(
            "clipboard_image_fingerprint", {"image"},
            +[](const CommandContext& c, const ImageHandle& image) {
                // Only the handle's id is used, to look the pixels up in the shared table; an id
                // not in it, released or never added, passes null to the operation.
                return clipboard_image_fingerprint(c.images.find(image.id));
            }),
        command(
            "clipboard_image_save", {"id", "image"},
            +[](const CommandContext& c, const std::string& id, const ImageHandle& image) {
                return clipboard_image_save(c.paths, id, c.images.find(image.id));
            }),
        command(
            "credentials_list", {},
            +[](const CommandContext& c) { return credentials_list(c.secrets); }),
        command(
            "credential_get", {"id"},
            +[](const CommandContext& c, const std::string& id) {
                return credential_get(c.secrets, id);
            }),
        command(
            "credential_save", {"credential"},
            +[](const CommandContext& c, const Credential& credential) {
                return credential_save(c.secrets, credential);
            }),
        command(
            "credential_delete", {"id"},
            +[](const CommandContext& c, const std::string& id) {
                return credential_delete(c.secrets, id);
            }),
        command("set_sticky_mode", {"enabled"}, &set_sticky_mode),
        command("show_scrivlet", {}, &show_scrivlet),
        command("hide_scrivlet", {}, &hide_scrivlet),
        command("dismiss_after_copy", {}, &hide_scrivlet),
        command("set_minimize_to_tray", {"enabled"}, &set_minimize_to_tray),
        command(
            "open_external_target", {"target", "privateMode"},
            +[](const CommandContext& c, const Done<void>& done, const std::string& target,
                bool private_mode) {
                // The launcher reports through done, so this entry may answer after dispatch has
                // returned.
                open_external_target(c.launcher, target, private_mode, done);
            }),
        command(
            "run_terminal_command", {"command", "allowDestructive"},
            +[](const CommandContext& c, const Done<void>& done, const std::string& command,
                bool allow_destructive) {
                run_terminal_command(c.launcher, command, allow_destructive, done);
            }),
        command(
            "save_local_text_file", {"filename", "content"},
            +[](const CommandContext& c, const std::string& filename, const std::string& content) {
                return save_local_text_file(c.paths, filename, content);
            }),
        command(
            "open_data_folder", {},
            +[](const CommandContext& c) { return open_data_folder(c.paths, c.launcher); }),
        command("shortcuts_get", {}, &shortcuts_get),
        command("shortcuts_set", {"mode", "accelerator"}, &shortcuts_set),
        command("shortcuts_pause", {"paused"}, &shortcuts_pause),
        command("start_at_login_get", {}, &start_at_login_get),
        command("start_at_login_set", {"enabled"}, &start_at_login_set),
    };
}

} // namespace

std::span<const Command> command_table() {
    // A function-local static is built on the first call, with thread-safe initialization, and
    // shared by every later call.
    static const std::vector<Command> table = build_table();
    // The span views the static vector, so it stays valid for the rest of the program.
    return table;
}

void dispatch(const CommandContext& context, std::string_view name, const Json& args,
              const Answer& answer) {
    const auto table = command_table();
    // A linear search by name; the first entry with that name wins.
    const auto found = std::ranges::find(table, name, &Command::name);
    if (found == table.end())
        return answer(Failure{"command " + std::string(name) + " not found"});
    // The page may leave the arguments out; anything but an object is a mistake.
    static const Json no_args = Json::object();
    // Null is accepted and replaced by the empty object at the run, so each command reads its keys
    // from an object.
    if (!args.is_null() && !args.is_object())
        return answer(Failure{"invalid args for command `" + std::string(name) +
                              "`: expected an object of named arguments, found " +
                              args.type_name()});
    // Shared with an answer told later, which may come after this call returned.
    const auto answered = std::make_shared<bool>(false);
    // The flag is shared because an answer told later may come from an operation that outlives
    // this call. It tells the catch below whether the page already has a result.
    const Answer once = [answered, answer](Result<std::string> result) {
        *answered = true;
        answer(std::move(result));
    };
    // Only std::exception is caught. If the run answered and then threw, `answered` is true and
    // nothing more is sent, so the page still gets one answer.
    try {
        found->run(context, args.is_null() ? no_args : args, once);
    } catch (const std::exception&) {
        // Out of memory while building an answer, say: the process carries on.
        if (!*answered)
            answer(Failure{"Scrivlet could not complete " + std::string(name)});
    }
}

} // namespace scrivlet
