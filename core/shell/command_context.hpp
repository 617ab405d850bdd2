#pragma once

#include "platform/paths.hpp"

namespace scrivlet {

// What the shell lends a command besides its JSON arguments.
struct CommandContext {
    const platform::Paths& paths;
};

} // namespace scrivlet
