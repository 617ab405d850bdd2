#pragma once

#include "platform/launcher.hpp"

namespace scrivlet::platform {

// GLib's spawn: a double fork, so the child is reparented and reaped by the system, with a
// failed exec reported back to the caller.
class SpawnLauncher final : public Launcher {
  public:
    std::optional<std::filesystem::path> find_program(std::string_view name) const override;
    bool start_detached(const std::vector<std::string>& argv) const override;
};

} // namespace scrivlet::platform
