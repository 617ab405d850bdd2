#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivlet::platform {

// What became of a program started by Launcher::start_watched.
enum class StartOutcome {
    // It exited with an error status, or was killed, within the watch.
    failed_at_once,
    // It still runs after the watch, or it exited 0 having handed the request on.
    running,
};

// Told the outcome once the watch is over.
using Watched = std::function<void(StartOutcome)>;

// Starts other programs. Arguments go to the program as they are: no shell ever reads them.
class Launcher {
  public:
    virtual ~Launcher() = default;

    // The first executable file of that name in the folders of PATH.
    virtual std::optional<std::filesystem::path> find_program(std::string_view name) const = 0;

    // Starts argv[0], a program's path, with these arguments and does not wait for it: the
    // program outlives the call and is never left a zombie. False when it could not start.
    virtual bool start_detached(const std::vector<std::string>& argv) const = 0;

    // Starts the program as start_detached does, then watches it for about a second, since a
    // browser or terminal that refuses its arguments says so at once. The watch does not
    // block: `watched` is called later, from the thread's main loop. False when the program
    // could not start; `watched` is then never called.
    virtual bool start_watched(const std::vector<std::string>& argv, Watched watched) const = 0;

    // Runs the program to its end, for a few seconds at most, and answers its standard
    // output when it exits 0.
    virtual std::optional<std::string> output_of(const std::vector<std::string>& argv) const = 0;
};

} // namespace scrivlet::platform
