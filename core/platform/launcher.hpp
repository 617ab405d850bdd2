#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivlet::platform {

// Starts other programs. Arguments go to the program as they are: no shell ever reads them.
class Launcher {
  public:
    virtual ~Launcher() = default;

    // The first executable file of that name in the folders of PATH.
    virtual std::optional<std::filesystem::path> find_program(std::string_view name) const = 0;

    // Starts argv[0], a program's path, with these arguments and does not wait for it: the
    // program outlives the call and is never left a zombie. False when it could not start.
    virtual bool start_detached(const std::vector<std::string>& argv) const = 0;
};

} // namespace scrivlet::platform
