#pragma once

#include "commands/image_table.hpp"
#include "platform/launcher.hpp"
#include "platform/paths.hpp"
#include "platform/secret_store.hpp"

namespace scrivlet {

class WindowControl;

// What the shell lends a command besides its JSON arguments.
struct CommandContext {
    const platform::Paths& paths;
    ImageTable& images;
    // Window `main`; null where there is none, as in scrivlet-command.
    WindowControl* window = nullptr;
    const platform::Launcher& launcher;
    platform::SecretStore& secrets;
};

} // namespace scrivlet
