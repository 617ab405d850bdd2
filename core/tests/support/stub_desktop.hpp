#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace scrivlet::test {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A user of its own for scrivlet-command: a home, XDG data and config folders, a Downloads
// folder named in user-dirs.dirs, and a PATH that holds nothing but the stub programs added
// here, so that no real browser, terminal or file manager can ever start.
class StubDesktop {
  public:
    StubDesktop();
    ~StubDesktop();
    StubDesktop(const StubDesktop&) = delete;
    StubDesktop& operator=(const StubDesktop&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path bin() const { return m_root / "bin"; }
    std::filesystem::path downloads() const { return m_root / "home" / "Downloads"; }
    std::filesystem::path data_dir() const { return m_root / "data" / "com.scrivlet.desktop"; }

    // A program that records its argv and exits with this status.
    void add_recorder(const std::string& name, int exit_status = 0);
    // A recorder that keeps running until release() and then exits 1, as a program does
    // that fails long after it started.
    void add_lingerer(const std::string& name);
    void release() const;
    // A program that prints `text` and exits 0, recording nothing.
    void add_printer(const std::string& name, const std::string& text);
    // A recorder that then runs what follows `flag` in its arguments, as a terminal would,
    // with the system's PATH and SHELL=/bin/true, so that the shell left open afterwards
    // ends at once.
    void add_terminal(const std::string& name, const std::string& flag);
    // An executable file whose interpreter does not exist: starting it fails.
    void add_unstartable(const std::string& name);

    // An environment variable for the next runs of scrivlet-command.
    void set_environment(const std::string& name, const std::string& value);

    // Runs scrivlet-command with exactly these arguments (no shell) and this standard input.
    Outcome run(const std::vector<std::string>& args, const std::string& input = "") const;

    // The argv of every recorded start so far, argv[0] first.
    std::vector<std::vector<std::string>> records() const;
    // Waits until at least `count` starts are recorded (detached programs finish on their
    // own time) and answers all records.
    std::vector<std::vector<std::string>> wait_for_records(std::size_t count) const;

  private:
    void add_script(const std::string& name, const std::string& text);

    std::filesystem::path m_root;
    std::map<std::string, std::string> m_environment;
};

} // namespace scrivlet::test
