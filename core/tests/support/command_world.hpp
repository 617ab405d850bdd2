#pragma once

#include "commands/command_context.hpp"
#include "commands/image_table.hpp"
#include "platform/linux/spawn_launcher.hpp"
#include "support/memory_secret_store.hpp"
#include "support/temp_data_home.hpp"

namespace scrivlet::test {

// What every command needs, on a data folder of its own: tests point the context's optional
// members (the window, the shortcuts…) at their own stand-ins.
struct CommandWorld {
    TempDataHome home;
    ImageTable images;
    platform::SpawnLauncher launcher;
    MemorySecretStore secrets;
    CommandContext context{
        .paths = home.paths(), .images = images, .launcher = launcher, .secrets = secrets};
};

} // namespace scrivlet::test
