#pragma once

#include "common/result.hpp"
#include "platform/launcher.hpp"
#include "platform/paths.hpp"

namespace scrivlet {

// Shows the application data folder, creating it first when missing, with xdg-open.
Result<void> open_data_folder(const platform::Paths& paths, const platform::Launcher& launcher);

} // namespace scrivlet
