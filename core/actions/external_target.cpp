#include "actions/external_target.hpp"

#include <array>

namespace scrivlet {
namespace {

constexpr std::size_t max_target_bytes = 8192;

bool is_acceptable_target(std::string_view target) {
    return target.size() <= max_target_bytes &&
           target.find_first_of(std::string_view("\0\n\r", 3)) == std::string_view::npos &&
           (target.starts_with("https://") || target.starts_with("http://") ||
            target.starts_with("mailto:"));
}

// The browsers whose private window takes the target, in order of preference.
constexpr std::array<std::string_view, 4> incognito_browsers = {
    "google-chrome", "google-chrome-stable", "chromium", "chromium-browser"};

std::optional<std::filesystem::path> first_browser(const platform::Launcher& launcher) {
    for (const std::string_view name : incognito_browsers)
        if (auto path = launcher.find_program(name))
            return path;
    return std::nullopt;
}

} // namespace

Result<void> open_external_target(const platform::Launcher& launcher, const std::string& target,
                                  bool private_mode) {
    if (!is_acceptable_target(target))
        return Failure{"Scrivlet refused an invalid external target"};
    if (private_mode) {
        const auto browser = first_browser(launcher);
        if (!browser || !launcher.start_detached({browser->string(), "--incognito", target}))
            return Failure{"Private browsing requires Google Chrome on this Mac"};
        return {};
    }
    const auto opener = launcher.find_program("xdg-open");
    if (!opener || !launcher.start_detached({opener->string(), target}))
        return Failure{"Unable to open this item"};
    return {};
}

} // namespace scrivlet
