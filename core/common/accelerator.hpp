#pragma once

#include "common/result.hpp"

#include <string>
#include <string_view>

namespace scrivlet {

// Turns an accelerator such as "CommandOrControl+Shift+V" (modifiers, then one key, joined
// by "+") into the GTK form "<Control><Shift>v". CommandOrControl means Control here. The
// form lists modifiers in one order, so two spellings of a combination give the same form.
Result<std::string> to_gtk_accelerator(std::string_view accelerator);

} // namespace scrivlet
