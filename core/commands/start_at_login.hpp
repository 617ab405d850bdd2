#pragma once

#include "commands/command_context.hpp"
#include "common/result.hpp"

#include <string>

namespace scrivlet {

// Whether Scrivlet starts in the tray when the user logs in, as the platform records it.
struct StartAtLogin {
    bool enabled = false;
};

void append_json(std::string& out, const StartAtLogin& start);

Result<StartAtLogin> start_at_login_get(const CommandContext& context);
// Answers the platform's record as it stands after the change.
Result<StartAtLogin> start_at_login_set(const CommandContext& context, bool enabled);

} // namespace scrivlet
