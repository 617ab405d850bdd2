#pragma once

#include "shell/clipboard.hpp"

#include <memory>

namespace scrivlet {

// The clipboard for GTK's display: a data-control client where a Wayland compositor offers
// one, since GTK there sees copies only while focused; GTK's own clipboard elsewhere.
std::unique_ptr<Clipboard> open_clipboard();

} // namespace scrivlet
