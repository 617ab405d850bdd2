/*
 * Checks, loads and saves the user's global shortcut keys. Each accelerator is converted to GTK
 * form and must contain a Ctrl, Alt or Super modifier. with_shortcut also refuses a combination
 * that another shortcut already uses, comparing the converted forms so that two spellings of the
 * same keys still clash. load_shortcut_keys replays each file entry through with_shortcut,
 * starting from the defaults, and save_shortcut_keys writes only the entries that differ from the
 * defaults.
 */
#include "commands/shortcut_keys.hpp"

#include "common/accelerator.hpp"
#include "common/replaced_file.hpp"
#include "store/data_dirs.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace scrivlet {
namespace {

constexpr const char* file_name = "shortcuts.json";

// Longer than any combination a keyboard makes; a message never repeats more than this.
constexpr std::size_t longest_accelerator = 64;

Result<std::string> global_gtk_accelerator(std::string_view accelerator) {
    // The length is checked before conversion, so the text quoted in later messages is never
    // longer than 64 characters.
    if (accelerator.size() > longest_accelerator)
        return Failure{"That is not a shortcut: it is longer than " +
                       std::to_string(longest_accelerator) + " characters"};
    auto gtk = to_gtk_accelerator(accelerator);
    if (!gtk)
        return Failure{"\"" + std::string(accelerator) + "\" is not a shortcut: " + gtk.error()};
    // A plain substring search on the GTK text: a form whose only modifier is <Shift> matches none
    // of the three and is refused.
    const bool held =
        std::ranges::any_of(std::array{"<Control>", "<Alt>", "<Super>"}, [&](const char* modifier) {
            return gtk->find(modifier) != std::string::npos;
        });
    if (!held)
        return Failure{"\"" + std::string(accelerator) +
                       "\" needs Ctrl, Alt or Super: without one it would take keys from typing"};
    return gtk;
}

} // namespace

ShortcutKeys default_shortcut_keys() {
    ShortcutKeys keys;
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = platform::shortcut_defaults[i].accelerator;
    return keys;
}

Result<std::size_t> shortcut_index(std::string_view mode) {
    const auto found =
        std::ranges::find(platform::shortcut_defaults, mode, &platform::ShortcutDefault::mode);
    if (found == platform::shortcut_defaults.end())
        return Failure{"unknown shortcut '" + std::string(mode.substr(0, longest_accelerator)) +
                       "': sticky, clipboard or credentials"};
    return static_cast<std::size_t>(found - platform::shortcut_defaults.begin());
}

Result<ShortcutKeys> with_shortcut(ShortcutKeys keys, std::size_t index,
                                   std::string_view accelerator) {
    const auto wanted = global_gtk_accelerator(accelerator);
    if (!wanted)
        return wanted.failure();
    for (std::size_t other = 0; other < keys.size(); ++other) {
        // A current key that fails to convert is passed over rather than blocking the change.
        const auto taken = to_gtk_accelerator(keys[other]);
        if (other != index && taken && taken.value() == wanted.value())
            return Failure{"\"" + std::string(accelerator) + "\" already opens " +
                           std::string(platform::shortcut_defaults[other].mode)};
    }
    // The accelerator is stored as the caller spelled it, not in its GTK form.
    keys[index] = accelerator;
    return keys;
}

Result<ShortcutKeys> load_shortcut_keys(const platform::Paths& paths) {
    const auto directory = paths.app_data_dir();
    if (!directory)
        return Failure{"Unable to access local app data"};
    const auto path = *directory / file_name;
    std::ifstream file(path);
    // Any file that cannot be opened, not only a missing one, gives the defaults.
    if (!file)
        return default_shortcut_keys();
    std::stringstream text;
    text << file.rdbuf();
    // Parsing without exceptions gives a discarded value on bad JSON, which the object check below
    // rejects.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    const auto unusable = [&](const std::string& reason) {
        return Failure{"The shortcuts in " + path.string() + " are not used: " + reason};
    };
    if (!json.is_object())
        return unusable("the file is not a JSON object");
    ShortcutKeys keys = default_shortcut_keys();
    for (const auto& [mode, accelerator] : json.items()) {
        const auto index = shortcut_index(mode);
        if (!index)
            return unusable(index.error());
        if (!accelerator.is_string())
            return unusable("the keys of " + mode + " are not a text");
        // Entries are applied to the keys built so far. A file that gives clipboard the default
        // keys of sticky, while sticky itself is not named, is refused as a clash.
        auto changed = with_shortcut(keys, index.value(), accelerator.get<std::string>());
        if (!changed)
            return unusable(changed.error());
        keys = std::move(changed.value());
    }
    return keys;
}

Result<void> save_shortcut_keys(const platform::Paths& paths, const ShortcutKeys& keys) {
    const auto directory = prepare_app_data_dir(paths);
    if (!directory)
        return directory.failure();
    nlohmann::json chosen = nlohmann::json::object();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] != platform::shortcut_defaults[i].accelerator)
            chosen[std::string(platform::shortcut_defaults[i].mode)] = keys[i];
    const std::string text = chosen.dump(2) + "\n";
    // The writer returns true only when fwrite wrote every byte of the text.
    const bool written = write_whole_file(directory.value() / file_name, [&](std::FILE* file) {
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    });
    if (!written)
        return Failure{"Unable to save the shortcuts"};
    return {};
}

} // namespace scrivlet
