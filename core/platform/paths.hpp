#pragma once

#include <filesystem>
#include <optional>

namespace scrivlet::platform {

// Where the platform keeps per-user files. Nothing here creates a folder.
class Paths {
  public:
    virtual ~Paths() = default;

    // The per-user application data folder of the application identifier.
    virtual std::optional<std::filesystem::path> app_data_dir() const = 0;

    // The user's Downloads folder, when the platform names one.
    virtual std::optional<std::filesystem::path> downloads_dir() const = 0;
};

} // namespace scrivlet::platform
