#pragma once

#include <string_view>

namespace scrivlet {

inline constexpr std::string_view product_name = "Scrivlet";
inline constexpr std::string_view product_version = "0.1.1";
inline constexpr std::string_view app_identifier = "com.scrivlet.desktop";

} // namespace scrivlet
