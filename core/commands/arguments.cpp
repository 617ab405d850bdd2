/*
 * Turns one JSON argument value into a typed value for a command; clips and credentials go through
 * their own JSON readers. Each reader answers std::nullopt on success and a reason otherwise, and
 * writes `out` only on success, so a failed read leaves it as it was. read_named_argument in the
 * header wraps the reason into the call's rejection.
 */
#include "commands/arguments.hpp"

#include "store/clip_json.hpp"
#include "vault/credential_json.hpp"

#include <limits>

namespace scrivlet {
namespace {

std::string expected(const char* what, const nlohmann::json& value) {
    return std::string("expected ") + what + ", found " + value.type_name();
}

} // namespace

std::optional<std::string> read_argument(const nlohmann::json& value, std::string& out) {
    if (!value.is_string())
        return expected("a string", value);
    out = value.get<std::string>();
    return std::nullopt;
}

std::optional<std::string> read_argument(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean())
        return expected("a boolean", value);
    out = value.get<bool>();
    return std::nullopt;
}

// The value must be a non-negative JSON integer that fits 32 bits: 5000000000 is refused, and so
// are -1 and 3.5 because they are not unsigned integers.
std::optional<std::string> read_argument(const nlohmann::json& value, std::uint32_t& out) {
    if (!value.is_number_unsigned() ||
        value.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
        return expected("a non-negative integer", value);
    out = value.get<std::uint32_t>();
    return std::nullopt;
}

std::optional<std::string> read_argument(const nlohmann::json& value, Clip& out) {
    auto clip = clip_from_json(value);
    if (!clip)
        return clip.error();
    out = std::move(clip).value();
    return std::nullopt;
}

// The integer reader's own reason is replaced by one that names an image handle.
std::optional<std::string> read_argument(const nlohmann::json& value, ImageHandle& out) {
    if (read_argument(value, out.id))
        return expected("an image handle (a non-negative integer)", value);
    return std::nullopt;
}

std::optional<std::string> read_argument(const nlohmann::json& value, Credential& out) {
    auto credential = credential_from_json(value);
    if (!credential)
        return credential.error();
    out = std::move(credential).value();
    return std::nullopt;
}

} // namespace scrivlet
