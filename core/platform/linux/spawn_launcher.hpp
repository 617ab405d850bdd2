#pragma once

#include "platform/launcher.hpp"

#include <sys/types.h>

namespace scrivlet::platform {

// GLib's spawn: a double fork, so the child is reparented and reaped by the system, with a
// failed exec reported back to the caller.
class SpawnLauncher final : public Launcher {
  public:
    // Programs start with `child_umask` when given, instead of this process's own.
    explicit SpawnLauncher(std::optional<mode_t> child_umask = std::nullopt)
        : m_child_umask(child_umask) {}

    std::optional<std::filesystem::path> find_program(std::string_view name) const override;
    bool start_detached(const std::vector<std::string>& argv) const override;

  private:
    std::optional<mode_t> m_child_umask;
};

} // namespace scrivlet::platform
