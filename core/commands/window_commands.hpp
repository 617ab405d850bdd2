#pragma once

#include "commands/command_context.hpp"
#include "common/result.hpp"

namespace scrivlet {

inline constexpr int sticky_width = 420;
inline constexpr int sticky_height = 360;
inline constexpr int normal_width = 1100;
inline constexpr int normal_height = 760;

Result<void> set_sticky_mode(const CommandContext& context, bool enabled);
// Never fails: a window that cannot be shown is left as it is.
Result<void> show_scrivlet(const CommandContext& context);
Result<void> hide_scrivlet(const CommandContext& context);
// Never fails: without a window there is nothing to close.
Result<void> set_minimize_to_tray(const CommandContext& context, bool enabled);

} // namespace scrivlet
