#pragma once

#include "common/result.hpp"
#include "platform/paths.hpp"

#include <filesystem>

namespace scrivlet {

// The application data folder, created with its parents when missing. It and every folder
// in it are private to the user (0700), tightened when found looser.
Result<std::filesystem::path> prepare_app_data_dir(const platform::Paths& paths);

// The folder of image clips' PNG files inside it, created when missing.
Result<std::filesystem::path> prepare_image_data_dir(const platform::Paths& paths);

// The folder of the web view's storage inside it (the page's local storage).
Result<std::filesystem::path> prepare_web_data_dir(const platform::Paths& paths);

} // namespace scrivlet
