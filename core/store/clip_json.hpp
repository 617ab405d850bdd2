#pragma once

#include "store/clip.hpp"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace scrivlet {

// Reads a record sent by the page. Keys the record does not name are ignored; the
// error says which key is missing or has the wrong JSON type.
Result<Clip> clip_from_json(const nlohmann::json& value);

// The tags as one compact JSON array, the form kept in the table.
std::string tags_json(const std::vector<std::string>& tags);

// Writes the record with all nineteen keys in their order, null for absent values.
void append_clip_json(std::string& out, const Clip& clip);

} // namespace scrivlet
