#include "actions/external_target.hpp"

#include "common/utf8.hpp"

#include <algorithm>
#include <array>
#include <span>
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
    // What names its .desktop file: a program's name, a flatpak's application id or a snap's
    // name.
    std::string_view name;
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

// Browsers installed from Flathub, by application id, which names their .desktop file.
constexpr std::array<PrivateBrowser, 5> flatpak_browsers = {{
    {"org.mozilla.firefox", "--private-window"},
    {"org.chromium.Chromium", "--incognito"},
    {"com.google.Chrome", "--incognito"},
    {"com.brave.Browser", "--incognito"},
    {"com.microsoft.Edge", "--inprivate"},
}};

// Browsers installed as snaps, by snap name; their .desktop file is "<snap>_<app>.desktop".
constexpr std::array<PrivateBrowser, 3> snap_browsers = {{
    {"firefox", "--private-window"},
    {"chromium", "--incognito"},
    {"brave", "--incognito"},
}};

// A private window's command line but the address: the program's path, then its arguments.
using PrivateLaunch = std::vector<std::string>;

std::optional<std::string_view> private_flag_of(std::span<const PrivateBrowser> browsers,
                                                std::string_view name) {
    const auto found = std::ranges::find(browsers, name, &PrivateBrowser::name);
    if (found == browsers.end())
        return std::nullopt;
    return found->private_flag;
}

// A private window of the browser whose .desktop file is `name` (without ".desktop"): a
// program on PATH, a flatpak run by `flatpak run`, or a snap run by `snap run`.
std::optional<PrivateLaunch> private_launch_of(const platform::Launcher& launcher,
                                               std::string_view name) {
    if (const auto flag = private_flag_of(private_browsers, name)) {
        if (const auto path = launcher.find_program(name))
            return PrivateLaunch{path->string(), std::string(*flag)};
        return std::nullopt;
    }
    if (const auto flag = private_flag_of(flatpak_browsers, name)) {
        if (const auto flatpak = launcher.find_program("flatpak"))
            return PrivateLaunch{flatpak->string(), "run", std::string(name), std::string(*flag)};
        return std::nullopt;
    }
    const auto underscore = name.find('_');
    if (underscore == std::string_view::npos)
        return std::nullopt;
    const auto snap = name.substr(0, underscore);
    const auto app = name.substr(underscore + 1);
    const auto flag = private_flag_of(snap_browsers, snap);
    const auto runner = launcher.find_program("snap");
    if (!flag || !runner)
        return std::nullopt;
    // snap run names a snap's main app by the snap alone, any other as "<snap>.<app>".
    const std::string command =
        app == snap ? std::string(snap) : std::string(name).replace(underscore, 1, ".");
    return PrivateLaunch{runner->string(), "run", command, std::string(*flag)};
}

// The private window of the desktop's default browser, when it has one that we know of.
std::optional<PrivateLaunch> default_private_launch(const platform::Launcher& launcher) {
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
    return private_launch_of(launcher, name);
}

void open_private_window(const platform::Launcher& launcher, const std::string& target,
                         const Done<void>& done) {
    const Failure failure{
        "Private browsing needs Firefox, Chromium, Google Chrome or Brave; none could be started"};
    std::vector<PrivateLaunch> candidates;
    if (auto preferred = default_private_launch(launcher))
        candidates.push_back(std::move(*preferred));
    for (const auto& browser : private_browsers)
        if (auto launch = private_launch_of(launcher, browser.name))
            candidates.push_back(std::move(*launch));
    // A browser that fails at once fails the command: no second browser opens the address.
    const auto watched = [done, failure](platform::StartOutcome outcome) {
        if (outcome == platform::StartOutcome::failed_at_once)
            return done(failure);
        done({});
    };
    for (auto& argv : candidates) {
        argv.push_back(target);
        if (launcher.start_watched(argv, watched))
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
