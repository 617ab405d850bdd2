#pragma once

#include "platform/paths.hpp"

namespace scrivlet::test {

// Folders given by the test; nullopt plays a platform that cannot name one.
class FixedPaths final : public platform::Paths {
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

} // namespace scrivlet::test
