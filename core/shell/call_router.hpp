#pragma once

#include "commands/command_context.hpp"
#include "commands/history_prefetch.hpp"
#include "shell/bridge.hpp"
#include "shell/expiry_timer.hpp"
#include "shell/removal_fold.hpp"
#include "shell/shell_services.hpp"

#include <nlohmann/json.hpp>
#include <string_view>

namespace scrivlet {

// Where each call of the page goes: a shell service by its name, else the history listing
// read at start while it still holds, else the command of that name. After the history is
// listed or written, the expiry timer looks for the next expiry; after a removal, the log is
// folded once the batch is over.
class CallRouter {
  public:
    CallRouter(ShellServices& services, HistoryPrefetch& history, ExpiryTimer& expiry,
               RemovalFold& removal_fold, const CommandContext& context)
        : m_services(services), m_history(history), m_expiry(expiry), m_removal_fold(removal_fold),
          m_context(context) {}
    CallRouter(const CallRouter&) = delete;
    CallRouter& operator=(const CallRouter&) = delete;

    void route(std::string_view name, const nlohmann::json& args, const BridgeReply& reply);

  private:
    ShellServices& m_services;
    HistoryPrefetch& m_history;
    ExpiryTimer& m_expiry;
    RemovalFold& m_removal_fold;
    const CommandContext& m_context;
};

} // namespace scrivlet
