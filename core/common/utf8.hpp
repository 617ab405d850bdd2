#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

// Appends `text` as a JSON string literal. Invalid UTF-8 becomes U+FFFD, so the
// output always parses, whatever another program left in the database.
void append_json_string(std::string& out, std::string_view text);

// `json` with every character beyond ASCII written as a \u escape, which means the same
// since such characters stand only inside strings. A pure ASCII text becomes an 8-bit
// JavaScript string, half the size of the 16-bit one any other character forces.
std::string ascii_json(std::string json);

// True when the text holds at least one character that is not Unicode white space.
bool has_non_space(std::string_view text);

// The text without the Unicode white space at either end.
std::string_view trim_white_space(std::string_view text);

} // namespace scrivlet
