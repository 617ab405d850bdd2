#pragma once

#include "common/result.hpp"
#include "platform/paths.hpp"
#include "platform/shortcut_defaults.hpp"

#include <array>
#include <string>
#include <string_view>

namespace scrivlet {

// The keys of the three global shortcuts, in the order of platform::shortcut_defaults.
using ShortcutKeys = std::array<std::string, platform::shortcut_defaults.size()>;

ShortcutKeys default_shortcut_keys();

// The keys the user chose, kept in shortcuts.json in the data folder; a shortcut the file
// does not name keeps its default. No file means the defaults; a file that cannot be used
// answers why, and is left as it is.
Result<ShortcutKeys> load_shortcut_keys(const platform::Paths& paths);

// Where `mode` ("sticky", "clipboard" or "credentials") sits in ShortcutKeys.
Result<std::size_t> shortcut_index(std::string_view mode);

// `keys` with shortcut `index` pressed as `accelerator`, which must name a key with Ctrl,
// Alt or Super (a bare key or Shift alone would take the keys of typing), and no other
// shortcut's combination.
Result<ShortcutKeys> with_shortcut(ShortcutKeys keys, std::size_t index,
                                   std::string_view accelerator);

// Keeps the keys that differ from the defaults, replacing the whole file in one rename.
Result<void> save_shortcut_keys(const platform::Paths& paths, const ShortcutKeys& keys);

} // namespace scrivlet
