/*
 * Creates the data folder when missing through prepare_app_data_dir and passes on its failure,
 * then starts xdg-open on it detached; no opener found or a failed start answers one failure.
 */
#include "actions/data_folder.hpp"

#include "store/data_dirs.hpp"

namespace scrivlet {

Result<void> open_data_folder(const platform::Paths& paths, const platform::Launcher& launcher) {
    const auto directory = prepare_app_data_dir(paths);
    if (!directory)
        return directory.failure();
    const auto opener = launcher.find_program("xdg-open");
    if (!opener || !launcher.start_detached({opener->string(), directory->string()}))
        return Failure{"Unable to open local data folder"};
    return {};
}

} // namespace scrivlet
