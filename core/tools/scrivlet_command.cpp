// Runs one command of the surface through the same dispatcher as the window, with no
// window: the black-box way to drive Scrivlet's core from a shell or a test.
#include "commands/command_table.hpp"
#include "common/png_codec.hpp"
#include "platform/linux/libsecret_store.hpp"
#include "platform/linux/spawn_launcher.hpp"
#include "platform/linux/xdg_paths.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <glib.h>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// 1 is for a command's own failure and 2 is for bad arguments, as the usage text states.
constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

constexpr std::string_view usage = R"(Usage: scrivlet-command [--image N=FILE.png]... NAME [JSON]
       scrivlet-command [--image N=FILE.png]... NAME -
       scrivlet-command --commands

Runs one Scrivlet command against the data folder of the current user
($XDG_DATA_HOME/com.scrivlet.desktop) and prints its answer.

  --image N=FILE.png  load the PNG file into image handle N first, so that the
                      image commands can name it: {"image": N}
  NAME                the command, for example clips_list or clips_upsert
  JSON                one JSON object of named arguments (default: {})
  -                   read the JSON arguments from standard input instead
  --commands          print every command's name and argument names, as JSON

Exit status: 0 and the JSON result on standard output when the command succeeds;
1 and the command's message on standard error when it fails; 2 when the
arguments of this program, the JSON or an image file are malformed.
)";

// Prints the message and then the full usage to stderr. It returns the usage status so main can
// return it directly.
int usage_error(std::string_view message) {
    std::cerr << "scrivlet-command: " << message << "\n\n" << usage;
    return exit_usage;
}

// "N=FILE.png": loads the file into handle N; the message says what is wrong.
std::optional<std::string> load_image(std::string_view option, scrivlet::ImageTable& images) {
    // The handle is the text before the first '='. With no '=', substr(0, npos) takes the whole
    // option, and the npos check below rejects it.
    const auto equals = option.find('=');
    std::uint32_t handle = 0;
    const auto digits = option.substr(0, equals);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), handle);
    // Rejects a missing '=', an empty or non-numeric handle, a handle beyond uint32 range, and
    // trailing text after the digits, as in "7x=a.png".
    if (equals == std::string_view::npos || digits.empty() || error != std::errc() ||
        end != digits.data() + digits.size())
        return "--image expects N=FILE.png, found " + std::string(option);
    auto image = scrivlet::read_png(std::string(option.substr(equals + 1)));
    if (!image)
        return std::string(option.substr(equals + 1)) + ": " + image.error();
    images.put(handle, std::move(image).value());
    return std::nullopt;
}

// {"name": ["key", …], …}: what the page's calls are checked against.
nlohmann::json command_list() {
    auto list = nlohmann::json::object();
    for (const auto& command : scrivlet::command_table())
        list[std::string(command.name)] = command.keys;
    return list;
}

} // namespace

int main(int argc, char** argv) {
    // Drops argv[0]. The views point into argv, which lives for the whole run.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // --help and --commands are honoured only as the sole argument; anywhere else they fall
    // through to the checks below.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (args.size() == 1 && args[0] == "--commands") {
        std::cout << command_list().dump() << '\n';
        return 0;
    }
    scrivlet::ImageTable images;
    std::size_t next = 0;
    // Every --image pair must come before the name. For example, "--image 3=a.png clips_list"
    // loads handle 3 and leaves next at 2.
    while (next < args.size() && args[next] == "--image") {
        if (next + 1 == args.size())
            return usage_error("--image expects N=FILE.png");
        if (const auto problem = load_image(args[next + 1], images))
            return usage_error(*problem);
        next += 2;
    }
    const std::size_t rest = args.size() - next;
    // After the options, exactly one name and an optional JSON word may remain; no words or three
    // or more are a usage error.
    if (rest < 1 || rest > 2)
        return usage_error("expected a command name and at most one JSON argument");
    const std::string_view name = args[next];
    // Catches an unknown option in the name slot, such as --commands given together with other
    // arguments.
    if (name.starts_with('-'))
        return usage_error("unknown option " + std::string(name));

    // With no JSON word the arguments default to the empty object; the word "-" reads all of stdin
    // instead.
    std::string text = rest == 2 ? std::string(args[next + 1]) : "{}";
    if (text == "-")
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    // The non-throwing parse turns bad text into a discarded value, which is reported with status
    // 2. Any valid JSON value passes this check.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return usage_error("the arguments are not valid JSON");

    const scrivlet::platform::XdgPaths paths;
    const scrivlet::platform::SpawnLauncher launcher;
    scrivlet::platform::LibsecretStore secrets;
    const scrivlet::CommandContext context{
        .paths = paths, .images = images, .launcher = launcher, .secrets = secrets};
    // The callback may run inside dispatch or later; the loop below turns the default GLib main
    // context until it has run.
    std::optional<scrivlet::Result<std::string>> answer;
    scrivlet::dispatch(context, name, json,
                       [&](scrivlet::Result<std::string> result) { answer = std::move(result); });
    // A command that watches a program it started answers from the main loop.
    while (!answer)
        g_main_context_iteration(nullptr, TRUE);
    // A failure goes to stderr with status 1, and a success prints its JSON text to stdout.
    if (!*answer) {
        std::cerr << answer->error() << '\n';
        return exit_failed;
    }
    std::cout << answer->value() << '\n';
    return 0;
}
