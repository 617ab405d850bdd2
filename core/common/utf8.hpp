#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

// Appends `text` as a JSON string literal. Invalid UTF-8 becomes U+FFFD, so the
// output always parses, whatever another program left in the database.
void append_json_string(std::string& out, std::string_view text);

// True when the text holds at least one character that is not Unicode white space.
bool has_non_space(std::string_view text);

// The text without the Unicode white space at either end.
std::string_view trim_white_space(std::string_view text);

} // namespace scrivlet
