#pragma once

#include "commands/image_table.hpp"
#include "platform/launcher.hpp"
#include "platform/login_start.hpp"
#include "platform/paths.hpp"
#include "platform/secret_store.hpp"

namespace scrivlet {

class ShortcutControl;
class WindowControl;

// What the shell lends a command besides its JSON arguments.
struct CommandContext {
    const platform::Paths& paths;
    ImageTable& images;
    // Window `main`; null where there is none, as in scrivlet-command.
    WindowControl* window = nullptr;
    const platform::Launcher& launcher;
    platform::SecretStore& secrets;
    // Set where a main loop folds the database's log after a batch of removals (the shell);
    // elsewhere each removal folds it at once.
    bool fold_removals_later = false;
    // The global shortcuts the shell grabs; null where none are, as in scrivlet-command.
    ShortcutControl* shortcuts = nullptr;
    // Starting with the session; null where no program could be named to start, as in
    // scrivlet-command.
    const platform::LoginStart* login_start = nullptr;
};

} // namespace scrivlet
