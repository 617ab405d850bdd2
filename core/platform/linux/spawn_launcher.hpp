#pragma once

#include "platform/launcher.hpp"

namespace scrivlet::platform {

// GLib's spawn, with a failed exec reported back to the caller. A detached program comes
// from a double fork, so the system reaps it; a watched one is reaped by GLib's worker
// thread whenever it ends.
class SpawnLauncher final : public Launcher {
  public:
    std::optional<std::filesystem::path> find_program(std::string_view name) const override;
    bool start_detached(const std::vector<std::string>& argv) const override;
    StartOutcome start_watched(const std::vector<std::string>& argv) const override;
    std::optional<std::string> output_of(const std::vector<std::string>& argv) const override;
};

} // namespace scrivlet::platform
