#pragma once

#include "platform/paths.hpp"

namespace scrivlet::platform {

// The XDG base directories, read from the environment at each call.
class XdgPaths final : public Paths {
  public:
    std::optional<std::filesystem::path> app_data_dir() const override;
    // XDG_DOWNLOAD_DIR of user-dirs.dirs, read again at each call; without one, ~/Downloads
    // when that folder exists.
    std::optional<std::filesystem::path> downloads_dir() const override;
};

// $XDG_CONFIG_HOME, else ~/.config, read from the environment at each call.
std::optional<std::filesystem::path> config_home();

} // namespace scrivlet::platform
