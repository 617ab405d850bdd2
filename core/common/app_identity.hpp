#pragma once

#include <string_view>

namespace scrivlet {

inline constexpr std::string_view product_name = "Scrivlet";
// From the project's version in CMakeLists.txt.
inline constexpr std::string_view product_version = SCRIVLET_VERSION;
inline constexpr std::string_view app_identifier = "com.scrivlet.desktop";

} // namespace scrivlet
