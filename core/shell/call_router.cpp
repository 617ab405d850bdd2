/*
 * Sends each page call to a shell service, the prefetched history listing or the command table. It
 * then lets the expiry timer and the removal fold react to calls that list, write or remove
 * history.
 */
#include "shell/call_router.hpp"

#include "commands/command_table.hpp"

namespace scrivlet {

void CallRouter::route(std::string_view name, const nlohmann::json& args,
                       const BridgeReply& reply) {
    if (ShellServices::offers(name))
        m_services.call(name, args, reply);
    else if (auto listed = m_history.take(name, args))
        reply(std::move(*listed));
    else
        dispatch(m_context, name, args, reply);
    // These run for every such call, whichever of the three branches handled it.
    if (name == "clips_upsert" || name == "clips_list")
        m_expiry.check();
    else if (name == "clips_remove_permanently")
        m_removal_fold.removed();
}

} // namespace scrivlet
