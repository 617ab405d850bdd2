#pragma once

#include "shell/clipboard.hpp"

#include <memory>

namespace scrivlet {

// The clipboard: a data-control client where the session's Wayland compositor offers one,
// since GTK there sees copies only while focused; GTK's own clipboard elsewhere.
std::unique_ptr<Clipboard> open_clipboard();

} // namespace scrivlet
