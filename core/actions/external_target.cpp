#include "actions/external_target.hpp"

#include "common/utf8.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace scrivlet {
namespace {

constexpr std::size_t max_target_bytes = 8192;

bool is_acceptable_target(std::string_view target) {
    return target.size() <= max_target_bytes &&
           target.find_first_of(std::string_view("\0\n\r", 3)) == std::string_view::npos &&
           (target.starts_with("https://") || target.starts_with("http://") ||
            target.starts_with("mailto:"));
}

struct PrivateBrowser {
    // The program's name, which is also the name of its .desktop file.
    std::string_view program;
    std::string_view private_flag;
};

// Tried in this order when the default browser has no private window that we know of.
constexpr std::array<PrivateBrowser, 8> private_browsers = {{
    {"firefox", "--private-window"},
    {"firefox-esr", "--private-window"},
    {"chromium", "--incognito"},
    {"chromium-browser", "--incognito"},
    {"google-chrome", "--incognito"},
    {"google-chrome-stable", "--incognito"},
    {"brave-browser", "--incognito"},
    {"microsoft-edge", "--inprivate"},
}};

// The private browser that the desktop's default browser setting names, such as
// "firefox.desktop".
std::optional<PrivateBrowser> default_private_browser(const platform::Launcher& launcher) {
    const auto settings = launcher.find_program("xdg-settings");
    if (!settings)
        return std::nullopt;
    const auto answer = launcher.output_of({settings->string(), "get", "default-web-browser"});
    if (!answer)
        return std::nullopt;
    constexpr std::string_view suffix = ".desktop";
    std::string_view name = trim_white_space(*answer);
    if (!name.ends_with(suffix))
        return std::nullopt;
    name.remove_suffix(suffix.size());
    const auto found = std::ranges::find(private_browsers, name, &PrivateBrowser::program);
    if (found == private_browsers.end())
        return std::nullopt;
    return *found;
}

void open_private_window(const platform::Launcher& launcher, const std::string& target,
                         const Done<void>& done) {
    const Failure failure{
        "Private browsing needs Firefox, Chromium, Google Chrome or Brave; none could be started"};
    std::vector<PrivateBrowser> candidates;
    if (const auto preferred = default_private_browser(launcher))
        candidates.push_back(*preferred);
    candidates.insert(candidates.end(), private_browsers.begin(), private_browsers.end());
    // A browser that fails at once fails the command: no second browser opens the address.
    const auto watched = [done, failure](platform::StartOutcome outcome) {
        if (outcome == platform::StartOutcome::failed_at_once)
            return done(failure);
        done({});
    };
    for (const auto& [program, private_flag] : candidates) {
        const auto path = launcher.find_program(program);
        if (path &&
            launcher.start_watched({path->string(), std::string(private_flag), target}, watched))
            return;
    }
    done(failure);
}

} // namespace

void open_external_target(const platform::Launcher& launcher, const std::string& target,
                          bool private_mode, const Done<void>& done) {
    if (!is_acceptable_target(target))
        return done(Failure{"Scrivlet refused an invalid external target"});
    if (private_mode)
        return open_private_window(launcher, target, done);
    const auto opener = launcher.find_program("xdg-open");
    if (!opener || !launcher.start_detached({opener->string(), target}))
        return done(Failure{"Unable to open this item"});
    done({});
}

} // namespace scrivlet
