#include "store/data_dirs.hpp"

#include <system_error>

namespace scrivlet {
namespace {

bool ensure_directory(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    return !error && std::filesystem::is_directory(directory, error);
}

} // namespace

Result<std::filesystem::path> prepare_app_data_dir(const platform::Paths& paths) {
    auto directory = paths.app_data_dir();
    if (!directory)
        return Failure{"Unable to access local app data"};
    if (!ensure_directory(*directory))
        return Failure{"Unable to prepare local app data"};
    return std::move(*directory);
}

Result<std::filesystem::path> prepare_image_data_dir(const platform::Paths& paths) {
    auto data = prepare_app_data_dir(paths);
    if (!data)
        return data;
    auto images = data.value() / "images";
    if (!ensure_directory(images))
        return Failure{"Unable to prepare local image storage"};
    return images;
}

} // namespace scrivlet
