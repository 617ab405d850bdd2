#pragma once

#include "common/result.hpp"

#include <span>
#include <string>
#include <string_view>

namespace scrivlet {

// What one launch of `scrivlet` asks for. All but help and version reach the running
// instance, which the launch starts when there is none (quit never starts one).
struct LaunchOptions {
    enum class Request { start, show, toggle, quit, help, version };
    Request request = Request::start;
    // The core event a toggle sends, as the matching global shortcut does.
    std::string_view event;
    // Start in the tray without showing the window.
    bool hidden = false;
};

// Reads the arguments after the program name; a bad one is reported by its message.
Result<LaunchOptions> parse_launch_options(std::span<const char* const> args);

// The --help text, also shown (on standard error) after a bad option.
std::string launch_usage();

} // namespace scrivlet
