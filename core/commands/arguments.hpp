#pragma once

#include "common/result.hpp"
#include "store/clip.hpp"
#include "vault/credential.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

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

// Reads the argument `key` of a call to `command` from its object of arguments; a missing or
// misshapen one answers the "invalid args" message that rejects the call.
template <typename T>
std::optional<Failure> read_named_argument(std::string_view command, std::string_view key,
                                           const nlohmann::json& args, T& out) {
    const auto found = args.find(key);
    const auto reason =
        found == args.end()
            ? std::optional<std::string>("missing required key `" + std::string(key) + "`")
            : read_argument(*found, out);
    if (!reason)
        return std::nullopt;
    return Failure{"invalid args `" + std::string(key) + "` for command `" + std::string(command) +
                   "`: " + *reason};
}

} // namespace scrivlet
