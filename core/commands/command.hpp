#pragma once

#include "commands/arguments.hpp"
#include "commands/command_context.hpp"
#include "commands/json_answer.hpp"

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
    // The names of its arguments, which the page's calls must spell the same way.
    std::vector<std::string_view> keys;
    std::function<Result<std::string>(const CommandContext&, const nlohmann::json&)> run;
};

namespace command_detail {

// Arguments are read in the order of `keys`; the first bad one rejects the call unrun.
template <typename Out, typename... Args, typename Operation>
Command bind(std::string_view name, std::array<std::string_view, sizeof...(Args)> keys,
             Operation operation) {
    return {name,
            {keys.begin(), keys.end()},
            [name, keys, operation](const CommandContext& context,
                                    const nlohmann::json& args) -> Result<std::string> {
                std::tuple<Args...> values;
                std::optional<Failure> failure;
                std::size_t index = 0;
                const auto read = [&](auto& value) {
                    failure = read_named_argument(name, keys[index++], args, value);
                    return !failure;
                };
                if (!std::apply([&](auto&... value) { return (read(value) && ...); }, values))
                    return *failure;
                return json_answer<Out>(std::apply(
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
