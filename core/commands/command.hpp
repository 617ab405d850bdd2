#pragma once

#include "commands/arguments.hpp"
#include "commands/command_context.hpp"
#include "common/utf8.hpp"
#include "store/clip_json.hpp"
#include "store/image_store.hpp"
#include "vault/credential_json.hpp"

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace scrivlet {

// One entry of the command surface: its name and how to run it on a JSON object of
// arguments. A run answers the result as JSON text, or the command's message.
struct Command {
    std::string_view name;
    std::function<Result<std::string>(const CommandContext&, const nlohmann::json&)> run;
};

namespace command_detail {

inline void append_json(std::string& out, const std::string& text) {
    append_json_string(out, text);
}
inline void append_json(std::string& out, const Clip& clip) {
    append_clip_json(out, clip);
}

inline void append_json(std::string& out, const Credential& credential) {
    append_credential_json(out, credential);
}
inline void append_json(std::string& out, const CredentialSummary& summary) {
    append_credential_json(out, summary);
}

inline void append_json(std::string& out, const ClipboardImageInfo& info) {
    out += "{\"fingerprint\":";
    append_json_string(out, info.fingerprint);
    out += ",\"width\":" + std::to_string(info.width) +
           ",\"height\":" + std::to_string(info.height) + '}';
}

template <typename T> void append_json(std::string& out, const std::vector<T>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        append_json(out, items[i]);
    }
    out += ']';
}

template <typename Out> Result<std::string> to_json_text(const Result<Out>& result) {
    if (!result)
        return result.failure();
    std::string out;
    if constexpr (std::is_void_v<Out>)
        out = "null";
    else
        append_json(out, result.value());
    return out;
}

// Reads one named argument; on failure sets the shell's "invalid args" text.
template <typename T>
bool extract(std::string_view command, std::string_view key, const nlohmann::json& args, T& out,
             std::optional<Failure>& failure) {
    const auto found = args.find(key);
    const auto reason =
        found == args.end()
            ? std::optional<std::string>("missing required key `" + std::string(key) + "`")
            : read_argument(*found, out);
    if (reason)
        failure = Failure{"invalid args `" + std::string(key) + "` for command `" +
                          std::string(command) + "`: " + *reason};
    return !reason;
}

// Arguments are read in the order of `keys`; the first bad one rejects the call unrun.
template <typename Out, typename... Args, typename Operation>
Command bind(std::string_view name, std::array<std::string_view, sizeof...(Args)> keys,
             Operation operation) {
    return {name,
            [name, keys, operation](const CommandContext& context,
                                    const nlohmann::json& args) -> Result<std::string> {
                std::tuple<Args...> values;
                std::optional<Failure> failure;
                std::size_t index = 0;
                const bool read = std::apply(
                    [&](auto&... value) {
                        return (extract(name, keys[index++], args, value, failure) && ...);
                    },
                    values);
                if (!read)
                    return *failure;
                return to_json_text<Out>(std::apply(
                    [&](const auto&... value) { return operation(context, value...); }, values));
            }};
}

} // namespace command_detail

template <typename Out, typename... Params>
Command command(std::string_view name, std::array<std::string_view, sizeof...(Params)> keys,
                Result<Out> (*operation)(const CommandContext&, Params...)) {
    return command_detail::bind<Out, std::remove_cvref_t<Params>...>(name, keys, operation);
}

} // namespace scrivlet
