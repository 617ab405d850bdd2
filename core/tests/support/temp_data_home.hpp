#pragma once

#include "platform/linux/xdg_paths.hpp"
#include "store/clip.hpp"

#include <filesystem>

namespace scrivlet::test {

// A fresh folder used as XDG_DATA_HOME for the life of the object, removed afterwards.
class TempDataHome {
  public:
    TempDataHome();
    ~TempDataHome();
    TempDataHome(const TempDataHome&) = delete;
    TempDataHome& operator=(const TempDataHome&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path app_dir() const { return m_root / "com.scrivlet.desktop"; }
    std::filesystem::path database() const { return app_dir() / "scrivlet.sqlite3"; }
    std::filesystem::path images() const { return app_dir() / "images"; }
    const platform::Paths& paths() const { return m_paths; }

  private:
    std::filesystem::path m_root;
    platform::XdgPaths m_paths;
};

// A valid text clip with every optional field absent.
Clip sample_clip(std::string id = "clip-1");

} // namespace scrivlet::test
