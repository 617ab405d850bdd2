#pragma once

#include "store/clip.hpp"
#include "vault/credential.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace scrivlet {

// An image the shell holds for the page, named by a small integer.
struct ImageHandle {
    std::uint32_t id = 0;
};

// Each reader takes one argument's JSON value; on a wrong shape it answers the reason.
std::optional<std::string> read_argument(const nlohmann::json& value, std::string& out);
std::optional<std::string> read_argument(const nlohmann::json& value, bool& out);
std::optional<std::string> read_argument(const nlohmann::json& value, Clip& out);
std::optional<std::string> read_argument(const nlohmann::json& value, ImageHandle& out);
std::optional<std::string> read_argument(const nlohmann::json& value, Credential& out);

} // namespace scrivlet
