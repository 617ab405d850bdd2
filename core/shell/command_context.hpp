#pragma once

#include "platform/launcher.hpp"
#include "platform/paths.hpp"
#include "shell/image_table.hpp"

namespace scrivlet {

// What the shell lends a command besides its JSON arguments.
struct CommandContext {
    const platform::Paths& paths;
    ImageTable& images;
    const platform::Launcher& launcher;
};

} // namespace scrivlet
