/*
 * Prepares the private folders under the application data folder. The image and web folders each
 * prepare the data folder first and return its failure unchanged, then make their own subfolder
 * private; nothing is created when the platform names no data folder.
 */
#include "store/data_dirs.hpp"

#include "common/private_files.hpp"

namespace scrivlet {

Result<std::filesystem::path> prepare_app_data_dir(const platform::Paths& paths) {
    auto directory = paths.app_data_dir();
    // The platform may name no data folder at all; nothing is created then.
    if (!directory)
        return Failure{"Unable to access local app data"};
    if (!make_private_directory(*directory))
        return Failure{"Unable to prepare local app data"};
    return std::move(*directory);
}

Result<std::filesystem::path> prepare_image_data_dir(const platform::Paths& paths) {
    auto data = prepare_app_data_dir(paths);
    if (!data)
        return data;
    auto images = data.value() / "images";
    if (!make_private_directory(images))
        return Failure{"Unable to prepare local image storage"};
    return images;
}

Result<std::filesystem::path> prepare_web_data_dir(const platform::Paths& paths) {
    auto data = prepare_app_data_dir(paths);
    if (!data)
        return data;
    auto web = data.value() / "webview";
    // A failure here reuses the data folder's message, so it does not tell which of the two
    // folders failed.
    if (!make_private_directory(web))
        return Failure{"Unable to prepare local app data"};
    return web;
}

} // namespace scrivlet
