#pragma once

#include "platform/login_start.hpp"

#include <filesystem>
#include <string>

namespace scrivlet::platform {

// The XDG autostart entry $XDG_CONFIG_HOME/autostart/<app id>.desktop (XDG_CONFIG_HOME read
// at each call, ~/.config without it). The entry is the launcher entry's main group with an
// Exec running `program --hidden`; one marked Hidden=true counts as none, as desktops read it.
class XdgAutostart final : public LoginStart {
  public:
    // `launcher_entry` is the text of the installed .desktop file.
    XdgAutostart(std::string launcher_entry, std::filesystem::path program)
        : m_launcher_entry(std::move(launcher_entry)), m_program(std::move(program)) {}

    Result<bool> enabled() const override;
    Result<void> set_enabled(bool enabled) const override;

  private:
    std::string m_launcher_entry;
    std::filesystem::path m_program;
};

} // namespace scrivlet::platform
