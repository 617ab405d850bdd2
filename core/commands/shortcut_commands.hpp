#pragma once

#include "commands/command_context.hpp"
#include "common/result.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace scrivlet {

// One global shortcut as the settings screen shows it. `state` is "bound", "taken" (another
// program holds the keys) or "off" (no desktop shell grabs keys here, as in
// scrivlet-command).
struct ShortcutState {
    std::string_view mode;
    std::string accelerator;
    std::string_view default_accelerator;
    std::string_view state;
};

void append_json(std::string& out, const ShortcutState& shortcut);

Result<std::vector<ShortcutState>> shortcuts_get(const CommandContext& context);

// Saves `accelerator` as the keys of the shortcut of `mode` and grabs them at once. Keys
// that cannot be used change nothing; keys another program holds are kept, shown "taken".
Result<std::vector<ShortcutState>> shortcuts_set(const CommandContext& context,
                                                 const std::string& mode,
                                                 const std::string& accelerator);

// Lets go of the keys while the settings screen records a new combination, or grabs them
// again; nothing where no shell grabs keys.
Result<void> shortcuts_pause(const CommandContext& context, bool paused);

} // namespace scrivlet
