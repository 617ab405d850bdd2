#pragma once

#include "common/result.hpp"
#include "store/clip.hpp"
#include "vault/credential.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace scrivlet {

// An image the shell holds for the page, named by a small integer.
struct ImageHandle {
    std::uint32_t id = 0;
};

// Each reader takes one argument's JSON value; on a wrong shape it answers the reason.
std::optional<std::string> read_argument(const nlohmann::json& value, std::string& out);
std::optional<std::string> read_argument(const nlohmann::json& value, bool& out);
std::optional<std::string> read_argument(const nlohmann::json& value, std::uint32_t& out);
std::optional<std::string> read_argument(const nlohmann::json& value, Clip& out);
std::optional<std::string> read_argument(const nlohmann::json& value, ImageHandle& out);
std::optional<std::string> read_argument(const nlohmann::json& value, Credential& out);

template <typename T>
std::optional<std::string> read_argument(const nlohmann::json& value, std::optional<T>& out) {
    T read{};
    auto reason = read_argument(value, read);
    if (!reason)
        out = std::move(read);
    return reason;
}

template <typename T> constexpr bool is_optional = false;
template <typename T> constexpr bool is_optional<std::optional<T>> = true;

// Reads the argument `key` of a call to `command` from its object of arguments; a missing or
// misshapen one answers the "invalid args" message that rejects the call. An argument read
// into a std::optional may be missing, and is then left empty.
template <typename T>
std::optional<Failure> read_named_argument(std::string_view command, std::string_view key,
                                           const nlohmann::json& args, T& out) {
    const auto found = args.find(key);
    if (found == args.end() && is_optional<T>)
        return std::nullopt;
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
