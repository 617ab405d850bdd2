/*
 * Drives the probe build of Scrivlet as a child process for the shell tests. The constructor makes
 * a temporary root with home, data, config and cache folders, points HOME, the XDG variables and
 * the probe socket path at it, and calls start, which forks the probe and polls until the page has
 * loaded and, unless --hidden is passed, its window can be found. Page code is reached through
 * eval, which opens a fresh connection to the probe's Unix socket for each call, sends one JSON
 * line and reads until the probe closes; invoke is built on eval. running reaps the child without
 * blocking and caches its status, which stop and wait_for_exit report.
 */
#include "shell/app_under_test.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scrivlet::test {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Stops when read returns 0 (end of stream) or fails; what was gathered so far is returned. Both
// callers depend on the writer closing its side: eval needs the probe to close after replying.
std::string read_all(int fd) {
    std::string out;
    std::array<char, 4096> buffer{};
    ssize_t count = 0;
    while ((count = ::read(fd, buffer.data(), buffer.size())) > 0)
        out.append(buffer.data(), static_cast<std::size_t>(count));
    return out;
}

// Runs the probe with `env` set and `args`; its standard output and error go to the files.
pid_t spawn_probe(const std::map<std::string, std::string>& env,
                  const std::vector<std::string>& args, const fs::path& output,
                  const fs::path& errors) {
    // The parent gets the child's pid at once; only the child, where fork returns 0, goes on to
    // redirect and exec.
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // Standard error is appended, not truncated, so stderr.txt keeps the messages of every start
    // on the same root; standard output is truncated.
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ::dup2(err, STDERR_FILENO);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, STDOUT_FILENO);
    // Overwrite is 1, so a PATH given by a test replaces the inherited one instead of adding to
    // it.
    for (const auto& [key, value] : env)
        ::setenv(key.c_str(), value.c_str(), 1);
    // argv[0] is the probe path itself; the null pointer after the arguments ends the list as
    // execv requires.
    std::vector<char*> argv{const_cast<char*>(SCRIVLET_PROBE_PATH)};
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(SCRIVLET_PROBE_PATH, argv.data());
    ::_exit(127);
}

// A file that cannot be opened inserts nothing, so the result is an empty string.
std::string file_text(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

// popen runs the line through the shell, so callers quote arguments themselves, as write_image
// does with single quotes. The exit status from pclose is dropped; a failed popen gives an empty
// string.
std::string shell_output(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    const std::string out = read_all(::fileno(pipe));
    ::pclose(pipe);
    return out;
}

void write_image(const fs::path& path, int width, int height, const std::string& colour) {
    // The PNG32: prefix makes convert write 32-bit RGBA PNG; other extensions let convert choose
    // the format from the name.
    const std::string format = path.extension() == ".png" ? "PNG32:" : "";
    shell_output("convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                 " 'xc:" + colour + "' '" + format + path.string() + "'");
}

AppUnderTest::AppUnderTest(std::map<std::string, std::string> extra_env,
                           std::vector<std::string> args)
    : m_args(std::move(args)) {
    // mkdtemp rewrites the six X's in place and creates the folder, so the pattern must be a
    // writable array.
    char pattern[] = "/tmp/scrivlet-app-XXXXXX";
    m_root = ::mkdtemp(pattern);
    for (const char* folder : {"home", "data", "config", "cache"})
        fs::create_directories(m_root / folder);
    m_socket = m_root / "probe.sock";

    m_env = {
        {"HOME", (m_root / "home").string()},
        {"XDG_DATA_HOME", (m_root / "data").string()},
        {"XDG_CONFIG_HOME", (m_root / "config").string()},
        {"XDG_CACHE_HOME", (m_root / "cache").string()},
        {"SCRIVLET_PROBE_SOCKET", m_socket.string()},
    };
    // std::map::merge moves only keys not already present, so extra_env cannot replace HOME, the
    // XDG folders or the socket: a PATH entry is added, a HOME entry stays behind in extra_env.
    m_env.merge(extra_env);
    start();
}

// The process is stopped before its folders are removed; the error_code overload keeps remove_all
// from throwing here.
AppUnderTest::~AppUnderTest() {
    stop();
    std::error_code error;
    fs::remove_all(m_root, error);
}

void AppUnderTest::start() {
    // A socket file left by the last run would keep the new one from listening.
    fs::remove(m_socket);
    // m_status must be -1 again or running() would keep reporting the previous run's exit;
    // m_window is cleared so a --hidden start reports 0.
    m_status = -1;
    m_window = 0;
    m_pid = spawn_probe(m_env, m_args, "/dev/null", m_root / "stderr.txt");

    // Polled for up to 30 s instead of the default 10; eval is only tried once the child is alive
    // and the socket file exists.
    const bool loaded = eventually(
        [&] {
            if (!running() || !fs::exists(m_socket))
                return false;
            const auto state = eval("return document.readyState === 'complete' && "
                                    "typeof window.__SCRIVLET__ === 'object'");
            return state.value("ok", false) && state["value"] == true;
        },
        30000);
    if (!loaded)
        throw std::runtime_error("Scrivlet did not load its page: " + standard_error());
    // With --hidden m_window stays 0.
    if (std::ranges::find(m_args, "--hidden") != m_args.end())
        return;
    eventually([&] {
        // xdotool prints one id per line; strtoul reads the first and stops at the newline, and
        // empty output gives 0, which keeps polling. The wait's result is ignored, so a window
        // never found leaves 0.
        const std::string id = shell_output("xdotool search --onlyvisible --pid " +
                                            std::to_string(m_pid) + " --name '^Scrivlet$'");
        m_window = std::strtoul(id.c_str(), nullptr, 10);
        return m_window != 0;
    });
}

// SIGTERM gets 5 s; wait_for_exit answers -1 while the child lives, which triggers SIGKILL and a
// further wait. A killed probe reports 137.
int AppUnderTest::stop() {
    if (running()) {
        ::kill(m_pid, SIGTERM);
        if (wait_for_exit(5000) == -1) {
            ::kill(m_pid, SIGKILL);
            wait_for_exit();
        }
    }
    return m_status;
}

json AppUnderTest::eval(std::string_view body) const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", m_socket.c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return {{"ok", false}, {"error", "probe socket not reachable"}};
    }
    // The body travels as one JSON string literal: dump escapes its newlines and quotes, so the
    // multi-line scripts of the tests fit on the single line that the trailing newline ends.
    const std::string line = json(std::string(body)).dump() + "\n";
    if (::write(fd, line.data(), line.size()) < 0) {
        ::close(fd);
        return {{"ok", false}, {"error", "probe socket not writable"}};
    }
    const std::string reply = read_all(fd);
    ::close(fd);
    // With exceptions off, an empty or malformed reply yields a discarded value instead of
    // throwing.
    const auto parsed = json::parse(reply, nullptr, false);
    return parsed.is_discarded() ? json{{"ok", false}, {"error", "no answer"}} : parsed;
}

// eval wraps the page's result once more, so a call resolving with V comes back as
// {"ok":true,"value":{"ok":true,"value":V}} and answer["value"] is the inner envelope. A rejection
// arrives the same way with ok false inside. Only when eval itself fails is its whole answer
// wrapped as the error.
json AppUnderTest::invoke(std::string_view name, const json& args) const {
    // The name is JSON-dumped so quotes in it stay inside the string; the default args dump to
    // null.
    const auto answer = eval("try { return { ok: true, value: await window.__SCRIVLET__.invoke(" +
                             json(std::string(name)).dump() + ", " + args.dump() +
                             ") }; } catch (error) { return { ok: false, error }; }");
    return answer.value("ok", false) ? answer["value"] : json{{"ok", false}, {"error", answer}};
}

Launch AppUnderTest::launch(const std::vector<std::string>& args, int timeout_ms) const {
    const fs::path output = m_root / "launch-output.txt";
    const fs::path errors = m_root / "launch-errors.txt";
    fs::remove(errors);
    // Without the probe socket: only the first instance answers the test.
    auto env = m_env;
    env.erase("SCRIVLET_PROBE_SOCKET");
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = spawn_probe(env, args, output, errors);
    Launch launch;
    int status = 0;
    const bool ended =
        eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, timeout_ms);
    // Measured from spawn to the end of the wait, also for a launch that timed out.
    launch.milliseconds = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - started)
                                               .count());
    if (ended) {
        // A launch ended by SIGTERM (15) reports 143. On timeout status keeps -1, and the blocking
        // waitpid reaps the killed child.
        launch.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    launch.output = file_text(output);
    launch.errors = file_text(errors);
    return launch;
}

// A status other than -1 means the child was already reaped; asking waitpid again would not find
// it, so the cached status stands. The const_cast lets this const query record it.
bool AppUnderTest::running() const {
    if (m_status != -1 || m_pid <= 0)
        return false;
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
        const_cast<AppUnderTest*>(this)->m_status =
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

// m_status is set only when the child is reaped, so -1 comes back if it still runs at the timeout.
int AppUnderTest::wait_for_exit(int timeout_ms) {
    eventually([&] { return !running(); }, timeout_ms);
    return m_status;
}

std::string AppUnderTest::standard_error() const {
    return file_text(m_root / "stderr.txt");
}

} // namespace scrivlet::test
