/*
 * Answers the shortcut commands from the shell's live shortcuts where it has them, and from the
 * saved file where it does not. current_keys picks the source, and states pairs each key with its
 * mode, default and a state string. shortcuts_set checks, saves and then grabs, in that order, so
 * a combination that fails the check or the save is neither stored nor grabbed.
 */
#include "commands/shortcut_commands.hpp"

#include "commands/shortcut_control.hpp"
#include "common/utf8.hpp"

namespace scrivlet {
namespace {

// The keys the shell holds, else those saved: a file that cannot be used was reported when
// the shell started, and its defaults apply.
ShortcutKeys current_keys(const CommandContext& context) {
    if (context.shortcuts)
        return context.shortcuts->keys();
    // A load failure falls back to the defaults here; the message itself is not repeated to the
    // page.
    auto saved = load_shortcut_keys(context.paths);
    return saved ? std::move(saved.value()) : default_shortcut_keys();
}

std::vector<ShortcutState> states(const CommandContext& context, const ShortcutKeys& keys) {
    std::vector<ShortcutState> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string_view state = "off";
        // Without a shell every shortcut shows "off"; with one, is_bound decides between "bound"
        // and "taken".
        if (context.shortcuts)
            state = context.shortcuts->is_bound(i) ? "bound" : "taken";
        out.push_back({platform::shortcut_defaults[i].mode, keys[i],
                       platform::shortcut_defaults[i].accelerator, state});
    }
    return out;
}

} // namespace

void append_json(std::string& out, const ShortcutState& shortcut) {
    out += "{\"mode\":";
    append_json_string(out, shortcut.mode);
    out += ",\"accelerator\":";
    append_json_string(out, shortcut.accelerator);
    out += ",\"defaultAccelerator\":";
    append_json_string(out, shortcut.default_accelerator);
    out += ",\"state\":";
    append_json_string(out, shortcut.state);
    out += '}';
}

Result<std::vector<ShortcutState>> shortcuts_get(const CommandContext& context) {
    return states(context, current_keys(context));
}

Result<std::vector<ShortcutState>> shortcuts_set(const CommandContext& context,
                                                 const std::string& mode,
                                                 const std::string& accelerator) {
    const auto index = shortcut_index(mode);
    if (!index)
        return index.failure();
    const auto keys = with_shortcut(current_keys(context), index.value(), accelerator);
    if (!keys)
        return keys.failure();
    if (const auto saved = save_shortcut_keys(context.paths, keys.value()); !saved)
        return saved.failure();
    if (context.shortcuts)
        context.shortcuts->bind(index.value(), accelerator);
    return states(context, keys.value());
}

Result<void> shortcuts_pause(const CommandContext& context, bool paused) {
    // Where no shell grabs keys, pausing does nothing and still succeeds.
    if (context.shortcuts)
        context.shortcuts->set_paused(paused);
    return {};
}

} // namespace scrivlet
