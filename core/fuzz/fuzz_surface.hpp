#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace scrivlet::fuzz {

// Runs one call through the dispatcher against a stub desktop of the process's own:
// temporary XDG folders, a PATH with no program in it and an in-memory keyring. The data
// folder, Downloads and the keyring start empty for every call, so that an input behaves
// the same however often and in whatever order it runs.
void run_call(std::string_view name, const nlohmann::json& args);

} // namespace scrivlet::fuzz
