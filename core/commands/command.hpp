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

// Told a command's result as JSON text, or its message: at once for most commands, later,
// from the main loop, for one that watches a program it started.
using Answer = Done<std::string>;

// One entry of the command surface: its name and how to run it on a JSON object of
// arguments. A run tells `answer` once.
struct Command {
    std::string_view name;
    // The names of its arguments, which the page's calls must spell the same way.
    std::vector<std::string_view> keys;
    std::function<void(const CommandContext&, const nlohmann::json&, const Answer&)> run;
};

namespace command_detail {

// Arguments are read in the order of `keys`; the first bad one rejects the call unrun.
// `operation` takes the context, the answer and the arguments read.
template <typename... Args, typename Operation>
Command bind(std::string_view name, std::array<std::string_view, sizeof...(Args)> keys,
             Operation operation) {
    return {name,
            {keys.begin(), keys.end()},
            [name, keys, operation](const CommandContext& context, const nlohmann::json& args,
                                    const Answer& answer) {
                std::tuple<Args...> values;
                std::optional<Failure> failure;
                std::size_t index = 0;
                const auto read = [&](auto& value) {
                    failure = read_named_argument(name, keys[index++], args, value);
                    return !failure;
                };
                if (!std::apply([&](auto&... value) { return (read(value) && ...); }, values))
                    return answer(*failure);
                std::apply([&](const auto&... value) { operation(context, answer, value...); },
                           values);
            }};
}

} // namespace command_detail

// A command that answers as it returns.
template <typename Out, typename... Params>
Command command(std::string_view name, std::array<std::string_view, sizeof...(Params)> keys,
                Result<Out> (*operation)(const CommandContext&, Params...)) {
    return command_detail::bind<std::remove_cvref_t<Params>...>(
        name, keys,
        [operation](const CommandContext& context, const Answer& answer, const auto&... values) {
            answer(json_answer<Out>(operation(context, values...)));
        });
}

// A command that answers later: its operation tells `done` once, maybe after it returned.
template <typename Out, typename... Params>
Command command(std::string_view name, std::array<std::string_view, sizeof...(Params)> keys,
                void (*operation)(const CommandContext&, const Done<Out>&, Params...)) {
    return command_detail::bind<std::remove_cvref_t<Params>...>(
        name, keys,
        [operation](const CommandContext& context, const Answer& answer, const auto&... values) {
            operation(
                context, [answer](Result<Out> result) { answer(json_answer<Out>(result)); },
                values...);
        });
}

} // namespace scrivlet
