/*
 * Carries out the window commands through the context's WindowControl. set_sticky_mode and
 * hide_scrivlet fail when there is no window, while show_scrivlet and set_minimize_to_tray succeed
 * without doing anything.
 */
#include "commands/window_commands.hpp"

#include "commands/window_control.hpp"

namespace scrivlet {

Result<void> set_sticky_mode(const CommandContext& context, bool enabled) {
    WindowControl* window = context.window;
    // With a null window this is false, so the check at the next step never dereferences null. The
    // resize comes first, so if the always-on-top change then fails, the new size stays.
    const bool resized = window && (enabled ? window->resize(sticky_width, sticky_height)
                                            : window->resize(normal_width, normal_height));
    if (!resized)
        return Failure{"Unable to resize Scrivlet"};
    if (!window->set_always_on_top(enabled))
        return Failure{enabled ? "Unable to enable sticky note mode"
                               : "Unable to disable sticky note mode"};
    return {};
}

Result<void> show_scrivlet(const CommandContext& context) {
    if (context.window)
        context.window->show_and_focus();
    return {};
}

// hide_application is tried only after hide succeeds, and both must succeed for the command to
// succeed.
Result<void> hide_scrivlet(const CommandContext& context) {
    WindowControl* window = context.window;
    // Without a window there is no application to hide either.
    if (!window || !window->hide() || !window->hide_application())
        return Failure{"Unable to hide Scrivlet"};
    return {};
}

Result<void> set_minimize_to_tray(const CommandContext& context, bool enabled) {
    if (context.window)
        context.window->set_minimize_to_tray(enabled);
    return {};
}

} // namespace scrivlet
