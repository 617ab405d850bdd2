#pragma once

#include "common/result.hpp"

#include <string>
#include <string_view>

namespace scrivlet {

// Turns an accelerator such as "CommandOrControl+Shift+V" (modifiers, then one key, joined
// by "+") into the GTK form "<Control><Shift>v". CommandOrControl means Control here. The
// form lists modifiers in one order, so two spellings of a combination give the same form.
Result<std::string> to_gtk_accelerator(std::string_view accelerator);

// The same accelerator as the desktop portal's shortcuts name a trigger, such as
// "CTRL+SHIFT+v": modifiers CTRL, ALT, SHIFT and LOGO, then the key's keysym name.
Result<std::string> to_portal_trigger(std::string_view accelerator);

} // namespace scrivlet
