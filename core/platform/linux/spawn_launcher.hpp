#pragma once

#include "platform/launcher.hpp"

#include <sys/resource.h>
#include <sys/types.h>

namespace scrivlet::platform {

// What a program inherits that Scrivlet tightens for itself: the programs it starts for the
// user get the session's own back.
struct Inherited {
    mode_t umask;
    rlimit core_limit;
};

// GLib's spawn, with a failed exec reported back to the caller. A detached program comes
// from a double fork, so the system reaps it; a watched one is reaped by GLib's worker
// thread whenever it ends.
class SpawnLauncher final : public Launcher {
  public:
    // Programs start with `inherited` when given, instead of this process's own.
    explicit SpawnLauncher(std::optional<Inherited> inherited = std::nullopt)
        : m_inherited(inherited) {}

    std::optional<std::filesystem::path> find_program(std::string_view name) const override;
    bool start_detached(const std::vector<std::string>& argv) const override;
    bool start_watched(const std::vector<std::string>& argv, Watched watched) const override;
    std::optional<std::string> output_of(const std::vector<std::string>& argv) const override;

  private:
    std::optional<Inherited> m_inherited;
};

} // namespace scrivlet::platform
