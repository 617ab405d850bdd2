/*
 * Serves the start-at-login commands through the context's LoginStart, and fails with one fixed
 * message where none is lent. Setting writes the change and then reads the record back, so the
 * answer shows what the platform holds rather than what was asked for.
 */
#include "commands/start_at_login.hpp"

namespace scrivlet {
namespace {

const Failure outside_the_app{"Start at login is set in the desktop app"};

Result<StartAtLogin> recorded(const platform::LoginStart& login_start) {
    const auto enabled = login_start.enabled();
    if (!enabled)
        return enabled.failure();
    return StartAtLogin{enabled.value()};
}

} // namespace

void append_json(std::string& out, const StartAtLogin& start) {
    // Fixed text for each of the two values, with no escaping needed.
    out += start.enabled ? "{\"enabled\":true}" : "{\"enabled\":false}";
}

Result<StartAtLogin> start_at_login_get(const CommandContext& context) {
    if (!context.login_start)
        return outside_the_app;
    return recorded(*context.login_start);
}

Result<StartAtLogin> start_at_login_set(const CommandContext& context, bool enabled) {
    if (!context.login_start)
        return outside_the_app;
    if (const auto changed = context.login_start->set_enabled(enabled); !changed)
        return changed.failure();
    return recorded(*context.login_start);
}

} // namespace scrivlet
