#include "shell/app_under_test.hpp"

#include <array>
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

std::string read_all(int fd) {
    std::string out;
    std::array<char, 4096> buffer{};
    ssize_t count = 0;
    while ((count = ::read(fd, buffer.data(), buffer.size())) > 0)
        out.append(buffer.data(), static_cast<std::size_t>(count));
    return out;
}

} // namespace

std::string shell_output(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    const std::string out = read_all(::fileno(pipe));
    ::pclose(pipe);
    return out;
}

void write_image(const fs::path& path, int width, int height, const std::string& colour) {
    const std::string format = path.extension() == ".png" ? "PNG32:" : "";
    shell_output("convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                 " 'xc:" + colour + "' '" + format + path.string() + "'");
}

AppUnderTest::AppUnderTest(std::map<std::string, std::string> extra_env) {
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
    m_env.merge(extra_env);
    start();
}

AppUnderTest::~AppUnderTest() {
    stop();
    std::error_code error;
    fs::remove_all(m_root, error);
}

void AppUnderTest::start() {
    // A socket file left by the last run would keep the new one from listening.
    fs::remove(m_socket);
    m_status = -1;
    m_window = 0;
    m_pid = ::fork();
    if (m_pid == 0) {
        const int err =
            ::open((m_root / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(err, STDERR_FILENO);
        const int out = ::open("/dev/null", O_WRONLY);
        ::dup2(out, STDOUT_FILENO);
        for (const auto& [key, value] : m_env)
            ::setenv(key.c_str(), value.c_str(), 1);
        ::execl(SCRIVLET_PROBE_PATH, SCRIVLET_PROBE_PATH, static_cast<char*>(nullptr));
        ::_exit(127);
    }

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
    eventually([&] {
        const std::string id = shell_output("xdotool search --onlyvisible --pid " +
                                            std::to_string(m_pid) + " --name '^Scrivlet$'");
        m_window = std::strtoul(id.c_str(), nullptr, 10);
        return m_window != 0;
    });
}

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
    const std::string line = json(std::string(body)).dump() + "\n";
    if (::write(fd, line.data(), line.size()) < 0) {
        ::close(fd);
        return {{"ok", false}, {"error", "probe socket not writable"}};
    }
    const std::string reply = read_all(fd);
    ::close(fd);
    const auto parsed = json::parse(reply, nullptr, false);
    return parsed.is_discarded() ? json{{"ok", false}, {"error", "no answer"}} : parsed;
}

json AppUnderTest::invoke(std::string_view name, const json& args) const {
    const auto answer = eval("try { return { ok: true, value: await window.__SCRIVLET__.invoke(" +
                             json(std::string(name)).dump() + ", " + args.dump() +
                             ") }; } catch (error) { return { ok: false, error }; }");
    return answer.value("ok", false) ? answer["value"] : json{{"ok", false}, {"error", answer}};
}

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

int AppUnderTest::wait_for_exit(int timeout_ms) {
    eventually([&] { return !running(); }, timeout_ms);
    return m_status;
}

std::string AppUnderTest::standard_error() const {
    std::ifstream file(m_root / "stderr.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace scrivlet::test
