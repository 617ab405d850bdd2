/*
 * Builds a throwaway user under a fresh temporary folder and runs scrivlet-command inside it. The
 * constructor lays out the folders. The add_ methods write shell scripts into bin. run starts the
 * binary with an environment built only from these folders. records reads back what the scripts
 * logged. Scripts and reader meet in the records folder, which holds one file per start, named
 * after the program and its process id and holding the argv with a NUL after each argument. The
 * destructor deletes the whole tree.
 */
#include "support/stub_desktop.hpp"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Each start writes its argv, NUL after each argument, to a file of its own, renamed into
// place once complete.
std::string record_lines(const fs::path& records) {
    return "f='" + records.string() +
           "/'\"${0##*/}.$$\"\n"
           "printf '%s\\0' \"$0\" \"$@\" > \"$f.tmp\" && /bin/mv \"$f.tmp\" \"$f\"\n";
}

} // namespace

StubDesktop::StubDesktop() {
    std::string pattern = (fs::temp_directory_path() / "scrivlet-desktop-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string itself and creates the folder, so the same string
    // then names it.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_root = pattern;
    for (const char* folder : {"bin", "records", "data", "config", "home/Downloads"})
        fs::create_directories(m_root / folder);
    write_file(m_root / "config" / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
}

StubDesktop::~StubDesktop() {
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

void StubDesktop::add_script(const std::string& name, const std::string& text) {
    write_file(bin() / name, text);
    // owner_all makes the script executable for the owner only.
    fs::permissions(bin() / name, fs::perms::owner_all);
}

void StubDesktop::add_recorder(const std::string& name, int exit_status) {
    add_script(name, "#!/bin/sh\n" + record_lines(m_root / "records") + "exit " +
                         std::to_string(exit_status) + "\n");
}

void StubDesktop::add_lingerer(const std::string& name) {
    const std::string root = m_root.string();
    // The loop also stops when the root folder is gone. A lingerer that is never released
    // therefore still ends once the destructor removes the tree.
    add_script(name, "#!/bin/sh\n" + record_lines(m_root / "records") + "while [ -d '" + root +
                         "' ] && [ ! -e '" + root +
                         "/release' ]; do /bin/sleep 0.05; done\nexit 1\n");
}

void StubDesktop::release() const {
    write_file(m_root / "release", "");
}

void StubDesktop::add_printer(const std::string& name, const std::string& text) {
    write_file(m_root / (name + ".txt"), text);
    add_script(name, "#!/bin/sh\nexec /bin/cat '" + (m_root / (name + ".txt")).string() + "'\n");
}

void StubDesktop::add_terminal(const std::string& name, const std::string& flag) {
    add_script(name,
               "#!/bin/sh\n" + record_lines(m_root / "records") +
                   "while [ \"$#\" -gt 0 ] && [ \"$1\" != '" + flag +
                   "' ]; do shift; done\nshift\nPATH=/usr/bin:/bin SHELL=/bin/true exec \"$@\"\n");
}

void StubDesktop::add_unstartable(const std::string& name) {
    add_script(name, "#!/nonexistent/interpreter\n");
}

void StubDesktop::set_environment(const std::string& name, const std::string& value) {
    m_environment[name] = value;
}

Outcome StubDesktop::run(const std::vector<std::string>& args, const std::string& input) const {
    // Every run reuses these three files, truncating them, so each Outcome holds only its own
    // output.
    const fs::path in = m_root / "stdin", out = m_root / "stdout", err = m_root / "stderr";
    write_file(in, input);
    // The environment is built from scratch rather than inherited, and PATH names only the stub
    // folder.
    std::vector<std::string> environment = {
        "HOME=" + (m_root / "home").string(), "XDG_DATA_HOME=" + (m_root / "data").string(),
        "XDG_CONFIG_HOME=" + (m_root / "config").string(), "PATH=" + bin().string()};
    // The session's bus reaches the private Secret Service of the test session.
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"})
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    for (const auto& [name, value] : m_environment)
        environment.push_back(name + "=" + value);
    // argv[0] is the binary's full path. posix_spawn does no PATH search and uses it as given.
    std::vector<char*> envp, argv{const_cast<char*>(SCRIVLET_COMMAND_PATH)};
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        throw std::runtime_error("cannot start scrivlet-command");
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports status -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(err)};
}

std::vector<std::vector<std::string>> StubDesktop::records() const {
    std::vector<std::vector<std::string>> all;
    // Directory order is unspecified, so callers cannot rely on the order of the records.
    for (const auto& entry : fs::directory_iterator(m_root / "records")) {
        if (entry.path().extension() == ".tmp")
            continue;
        const std::string text = read_file(entry.path());
        std::vector<std::string> argv;
        // Each argument is followed by a NUL, so splitting on NUL recovers every argument, empty
        // ones included.
        for (std::size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos;
             start = end + 1)
            argv.push_back(text.substr(start, end - start));
        all.push_back(std::move(argv));
    }
    return all;
}

std::vector<std::vector<std::string>> StubDesktop::wait_for_records(std::size_t count) const {
    // A bound only so that a broken build fails instead of hanging; nothing is timed.
    for (int attempt = 0; attempt < 2000; ++attempt) {
        auto all = records();
        if (all.size() >= count)
            return all;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return records();
}

} // namespace scrivlet::test
