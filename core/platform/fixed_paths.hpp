#pragma once

#include "platform/paths.hpp"

namespace scrivlet::platform {

// Folders named once, by a test or from another thread's reading; nullopt is a platform that
// cannot name one.
class FixedPaths final : public Paths {
  public:
    FixedPaths(std::optional<std::filesystem::path> app_data,
               std::optional<std::filesystem::path> downloads)
        : m_app_data(std::move(app_data)), m_downloads(std::move(downloads)) {}

    std::optional<std::filesystem::path> app_data_dir() const override { return m_app_data; }
    std::optional<std::filesystem::path> downloads_dir() const override { return m_downloads; }

  private:
    std::optional<std::filesystem::path> m_app_data;
    std::optional<std::filesystem::path> m_downloads;
};

} // namespace scrivlet::platform
