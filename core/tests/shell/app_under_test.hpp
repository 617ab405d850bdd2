#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace scrivlet::test {

// How one more launch of the program ended.
struct Launch {
    int status = -1; // -1 when it did not end in time, and was killed
    int milliseconds = 0;
    std::string output;
    std::string errors;
};

// The real Scrivlet (its probe build) started under the test's display with its own
// temporary HOME and XDG folders, stopped when the object goes. It can be stopped and
// started again on the same folders, as a user's session would.
class AppUnderTest {
  public:
    // `args` are the command line of each start; with --hidden no window is waited for.
    explicit AppUnderTest(std::map<std::string, std::string> extra_env = {},
                          std::vector<std::string> args = {});
    ~AppUnderTest();
    AppUnderTest(const AppUnderTest&) = delete;
    AppUnderTest& operator=(const AppUnderTest&) = delete;

    // Runs `body`, the body of an async function, in the page and answers its JSON result.
    nlohmann::json eval(std::string_view body) const;
    // Calls window.__SCRIVLET__.invoke; answers {"ok":true,"value":…} or {"ok":false,"error":…}.
    nlohmann::json invoke(std::string_view name, const nlohmann::json& args = nullptr) const;

    // Ends the process as a session ends it (SIGTERM, SIGKILL after 5 s) and answers its
    // exit status.
    int stop();
    // Starts Scrivlet again on the same folders after stop(), and waits for its page.
    void start();

    // Launches the program once more, as the user would from a launcher or a terminal, with
    // the same folders, and waits for it to end.
    Launch launch(const std::vector<std::string>& args, int timeout_ms = 5000) const;

    bool running() const;
    // Waits for the process to end and answers its exit status (-1 when it did not end).
    int wait_for_exit(int timeout_ms = 10000);
    std::string standard_error() const;

    int pid() const { return m_pid; }
    unsigned long x_window() const { return m_window; }
    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path app_dir() const { return m_root / "data" / "com.scrivlet.desktop"; }

  private:
    std::filesystem::path m_root;
    std::filesystem::path m_socket;
    std::map<std::string, std::string> m_env;
    std::vector<std::string> m_args;
    int m_pid = -1;
    int m_status = -1;
    unsigned long m_window = 0;
};

// The environment of a session whose bus cannot be reached.
inline std::map<std::string, std::string> without_session_bus() {
    return {{"DBUS_SESSION_BUS_ADDRESS", ""}};
}

// What invoke answers when the call resolves with `value`.
inline nlohmann::json resolves(const nlohmann::json& value) {
    return {{"ok", true}, {"value", value}};
}
inline nlohmann::json rejects(const std::string& message) {
    return {{"ok", false}, {"error", message}};
}

// Writes a small PNG (or another format, by the name's extension) filled with one colour.
void write_image(const std::filesystem::path& path, int width, int height,
                 const std::string& colour = "#336699");

// The output of a shell command line.
std::string shell_output(const std::string& command);

// Polls until `ready` holds or the time is up; answers whether it held.
template <typename Predicate> bool eventually(Predicate ready, int timeout_ms = 10000);

} // namespace scrivlet::test

#include <chrono>
#include <thread>

template <typename Predicate> bool scrivlet::test::eventually(Predicate ready, int timeout_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
