#pragma once

#include "commands/shortcut_keys.hpp"

#include <cstddef>
#include <string>

namespace scrivlet {

// The global shortcuts as the shell holds them, so that the shortcut commands stay free of
// the toolkit.
class ShortcutControl {
  public:
    virtual ~ShortcutControl() = default;

    // The keys of each shortcut, held or not.
    virtual const ShortcutKeys& keys() const = 0;
    // Whether shortcut `index` holds its keys; false when another program holds them.
    virtual bool is_bound(std::size_t index) const = 0;
    // Lets go of the keys of shortcut `index` and grabs `accelerator` instead; answers
    // whether the grab holds.
    virtual bool bind(std::size_t index, const std::string& accelerator) = 0;
    // While paused, the keys reach the focused window instead (the settings screen recording
    // a new combination, which may be one of these); resuming grabs them again. Keys that the
    // desktop binds itself, as through its portal, cannot be paused.
    virtual void set_paused(bool) {}
    // Whether the session lets the shortcuts work at all.
    virtual bool available() const = 0;
};

} // namespace scrivlet
