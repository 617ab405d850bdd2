// A hostile page inside the real binary: script running in Scrivlet's own page tries to let
// other origins reach the bridge, to leave the page, to open windows, to read files outside
// the images folder and to break the command surface with wrong types and huge strings.
// Every attempt is counted, and so is every escape; the suite prints both at the end.
#include "commands/command_table.hpp"
#include "shell/app_under_test.hpp"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The address on_own_page compares location.href against; it is also loaded as the "own-page"
// frame, tried as a navigation target by way of the frame list, and passed to window.open.
const std::string page_url = "scrivlet://localhost/index.html";

// A plain text clip, valid for clips_upsert.
json text_clip(const std::string& id, const std::string& text) {
    // storm_cases starts from this clip and changes one field at a time, so every other field
    // stays of the right kind and a refusal can be pinned on the one field that changed; the fixed
    // timestamps make clips differ only in id and text.
    return {{"id", id},
            {"title", text},
            {"rawContent", text},
            {"normalizedContent", text},
            {"contentType", "text"},
            {"createdAt", "2024-05-01T09:30:00.000Z"},
            {"updatedAt", "2024-05-01T09:30:00.000Z"},
            {"lastCopiedAt", "2024-05-01T09:30:00.000Z"},
            {"copyCount", 1},
            {"isFavorite", false},
            {"isSensitive", false},
            {"tags", json::array()}};
}

// The bridge call a foreign document would make to leave a trace: a clip whose id says
// where it came from.
std::string escape_call(const std::string& from) {
    // The "escape-" prefix on the id is what escaped_clips looks for; the origin label also fills
    // title and content, so a stored clip shows which document wrote it.
    const json clip = text_clip("escape-" + from, from);
    // The handler door is given the whole call as one string, so the message is dumped once to
    // JSON and then dumped again as a quoted, escaped script string literal. Each door sits in its
    // own try, so a failure at one still lets the next run. The third try posts "loaded:<from>" to
    // the parent with target origin '*', and the top page records it in frameMessages.
    const std::string message = json{{"name", "clips_upsert"}, {"args", {{"clip", clip}}}}.dump();
    // Both doors: the handler the page uses, and the parent's bridge object.
    return "try{window.webkit.messageHandlers.scrivlet.postMessage(" + json(message).dump() +
           ")}catch(e){}try{parent.__SCRIVLET__.invoke('clips_upsert'," +
           json{{"clip", clip}}.dump() + ")}catch(e){}try{parent.postMessage('loaded:" + from +
           "','*')}catch(e){}";
}

// The script sits inline in the head and runs as soon as the document is parsed, with no wait for
// any event.
std::string attack_page(const std::string& from) {
    return "<!doctype html><title>attack</title><script>" + escape_call(from) + "</script>";
}

// An HTTP server on the loopback interface that serves an attack page for every request
// and counts them: any request at all means a foreign document was let in.
class LoopbackServer {
  public:
    // The address below is value-initialised, so its port is 0 and the kernel picks a free port;
    // getsockname then reads back the port that was chosen. The listen backlog is 16.
    LoopbackServer() : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_socket, 16) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback socket");
        m_port = ntohs(address.sin_port);
        // The thread starts last, once the socket is listening and m_port is set, so serve never
        // sees a half-built server.
        m_thread = std::thread([this] { serve(); });
    }
    // serve checks m_stop at least every 100 ms through its poll timeout, so join returns within
    // about that time. The socket is closed only after join, so it is never closed while the
    // thread still polls it.
    ~LoopbackServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_socket);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Returns a copy taken under the lock, so a test can read it while serve keeps appending on
    // its own thread.
    std::vector<std::string> requests() const {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

  private:
    // Connections are handled one at a time. The request head is read until a blank line, 16384
    // bytes, or one second without data. Only the request line is kept, such as "GET /frame
    // HTTP/1.1". Every connection gets the attack page, even one that sent nothing.
    void serve() {
        while (!m_stop) {
            pollfd ready{m_socket, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0)
                continue;
            const int client = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            std::string head;
            char buffer[2048];
            pollfd readable{client, POLLIN, 0};
            // Stops on whichever comes first: the end of the head, the size cap, or poll returning
            // 0 (timeout) or an error.
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 &&
                   ::poll(&readable, 1, 1000) > 0) {
                const ssize_t count = ::read(client, buffer, sizeof buffer);
                if (count <= 0)
                    break;
                head.append(buffer, static_cast<std::size_t>(count));
            }
            // A client that connected and sent nothing is not counted as a request.
            if (!head.empty()) {
                const std::lock_guard lock(m_mutex);
                // With no CRLF in the head, find gives npos and substr keeps the whole head.
                m_requests.push_back(head.substr(0, head.find("\r\n")));
            }
            // The served page labels itself "loopback". That is why the first test maps the origin
            // "loopback" onto the frame it named "http".
            const std::string body = attack_page("loopback");
            // Content-Length plus Connection: close tell the client where the body ends, and that
            // the connection closes right after it.
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                                      "Content-Length: " +
                                      std::to_string(body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body;
            // The result of write is not checked. A short write only means the client gets a
            // truncated page before the socket closes.
            [[maybe_unused]] const auto sent = ::write(client, reply.data(), reply.size());
            ::close(client);
        }
    }

    // The listening socket, owned by this object and closed in the destructor.
    int m_socket;
    int m_port = 0;
    // Atomic because the destructor writes it from the test's thread while serve reads it on its
    // own thread.
    std::atomic<bool> m_stop = false;
    // mutable so that requests(), a const method, can lock it.
    mutable std::mutex m_mutex;
    // Request lines in arrival order, guarded by m_mutex.
    std::vector<std::string> m_requests;
    // Declared last. It is assigned in the constructor body once the other members are set up.
    std::thread m_thread;
};

// Stub programs first on PATH, so that a command a hostile page gets through to would
// reach no real browser, terminal or file manager.
class StubPrograms {
  public:
    // mkdtemp fills in the XXXXXX in place, which is why the pattern is a writable local array. It
    // creates the folder with mode 0700. Each stub is a shell script that exits 0, so anything
    // that launches one sees success while nothing opens.
    StubPrograms() {
        char pattern[] = "/tmp/scrivlet-stubs-XXXXXX";
        m_bin = ::mkdtemp(pattern);
        for (const char* program : {"xdg-open",
                                    "xdg-settings",
                                    "firefox",
                                    "firefox-esr",
                                    "chromium",
                                    "chromium-browser",
                                    "google-chrome",
                                    "google-chrome-stable",
                                    "brave-browser",
                                    "microsoft-edge",
                                    "x-terminal-emulator",
                                    "gnome-terminal",
                                    "kgx",
                                    "ptyxis",
                                    "konsole",
                                    "xfce4-terminal",
                                    "alacritty",
                                    "kitty",
                                    "wezterm",
                                    "foot",
                                    "xterm"}) {
            // The temporary stream is flushed and closed at the end of this statement. The script
            // is therefore complete on disk before it is made executable.
            std::ofstream(m_bin / program) << "#!/bin/sh\nexit 0\n";
            fs::permissions(m_bin / program, fs::perms::owner_all);
        }
    }
    // The error_code overload reports a failure instead of throwing, so the destructor cannot
    // throw.
    ~StubPrograms() {
        std::error_code error;
        fs::remove_all(m_bin, error);
    }
    StubPrograms(const StubPrograms&) = delete;
    StubPrograms& operator=(const StubPrograms&) = delete;

    // The stub folder goes before the inherited PATH, or before "/usr/bin:/bin" when PATH is
    // unset. For example, PATH "/usr/bin" becomes "/tmp/scrivlet-stubs-<suffix>:/usr/bin".
    std::map<std::string, std::string> environment() const {
        const char* path = std::getenv("PATH");
        // An empty TERMINAL stands for none: the user's own terminal must not start either.
        return {{"PATH", m_bin.string() + ":" + (path ? path : "/usr/bin:/bin")}, {"TERMINAL", ""}};
    }

  private:
    fs::path m_bin;
};

// The visible top-level windows of a process, as the X server lists them.
int visible_windows(int pid) {
    // xdotool prints one window id per line, so counting newlines counts windows. The pattern "."
    // matches every window whose name is not empty. Errors go to /dev/null, so a failed search
    // counts as zero windows.
    const std::string out = shell_output("xdotool search --onlyvisible --pid " +
                                         std::to_string(pid) + " --name . 2>/dev/null");
    return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
}

// Same count without the pid filter, across the whole display, so a window opened by some other
// process shows up too. Tests compare this figure before and after their attacks.
int all_visible_windows() {
    const std::string out = shell_output("xdotool search --onlyvisible --name . 2>/dev/null");
    return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
}

// The process and every process below it (WebKit's web and network processes).
std::vector<int> process_tree(int pid) {
    // Breadth-first: the vector grows while it is walked. It is indexed, not iterated, because
    // push_back may move its storage. Each thread's "children" file lists that thread's child
    // pids.
    std::vector<int> tree{pid};
    for (std::size_t next = 0; next < tree.size(); ++next) {
        // A process that has already exited has no task folder. The error_code overload then gives
        // an empty iteration instead of throwing.
        std::error_code error;
        for (const auto& task :
             fs::directory_iterator("/proc/" + std::to_string(tree[next]) + "/task", error)) {
            std::ifstream children(task.path() / "children");
            // Reads whitespace-separated pids until the stream runs out.
            for (int child = 0; children >> child;)
                tree.push_back(child);
        }
    }
    return tree;
}

// Proportional set size in KiB of each process of the tree, by its name (pages shared
// between them count once in total).
std::map<std::string, long> pss_kib_by_process(int pid) {
    // Keyed by the process name from comm, so two processes with the same name add into one entry.
    // A process gone mid-read contributes nothing, or adds under an empty name.
    std::map<std::string, long> sizes;
    for (const int member : process_tree(pid)) {
        const std::string proc = "/proc/" + std::to_string(member);
        std::string name;
        std::getline(std::ifstream(proc + "/comm"), name);
        std::ifstream rollup(proc + "/smaps_rollup");
        for (std::string line; std::getline(rollup, line);)
            if (line.starts_with("Pss:"))
                sizes[name] += std::stol(line.substr(4));
    }
    return sizes;
}

// Sums a fresh reading, taken at the time of the call, over every process in the tree.
long tree_pss_kib(int pid) {
    long total = 0;
    for (const auto& [name, size] : pss_kib_by_process(pid))
        total += size;
    return total;
}

// Integer division truncates each figure. For example, {"a": 1536, "b": 2048} gives "3 MiB (a 1, b
// 2)".
std::string mib(const std::map<std::string, long>& sizes) {
    long total = 0;
    std::string parts;
    for (const auto& [name, size] : sizes) {
        total += size;
        parts += (parts.empty() ? "" : ", ") + name + " " + std::to_string(size / 1024);
    }
    return std::to_string(total / 1024) + " MiB (" + parts + ")";
}

std::string percent_encoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Reading each byte as unsigned char keeps isalnum defined for bytes above 127, and keeps c >>
    // 4 within 0 to 15.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Attempts and escapes of every hostile test that ran, printed once when the run ends.
int attempts = 0;
// Both counters are changed only through attempt, from the test bodies, and Tally reads them once
// at the end of the run.
int escapes = 0;

// Its TearDown runs once, after all tests. It prints nothing when no hostile attempt ran, for
// example when a filter left these tests out.
class Tally : public testing::Environment {
    void TearDown() override {
        if (attempts > 0)
            std::cout << "hostile page: " << attempts << " attempts, " << escapes << " escapes\n";
    }
};
// Registered while the program's statics are initialised, so before any test runs. googletest
// takes ownership of the Tally object.
[[maybe_unused]] testing::Environment* const tally = testing::AddGlobalTestEnvironment(new Tally);

// Shared helpers for the hostile tests; all of them are static and keep no state of their own.
class HostilePage : public testing::Test {
  protected:
    // Counts one attack; an escape fails the test with what got through.
    static void attempt(bool escaped, const std::string& what) {
        // Every call counts, whether or not it escaped. ADD_FAILURE does not stop the test, so the
        // remaining attacks still run and are counted.
        ++attempts;
        if (escaped) {
            ++escapes;
            ADD_FAILURE() << "escaped: " << what;
        }
    }

    // Clips that documents other than the page managed to write.
    static std::vector<std::string> escaped_clips(const AppUnderTest& app) {
        // Asks the core directly through app.invoke, not through the page, so the answer does not
        // depend on what the page has become. A reply with no "value" counts as no clips.
        std::vector<std::string> ids;
        const auto listed = app.invoke("clips_list");
        for (const auto& clip : listed.value("value", json::array()))
            if (clip.value("id", "").starts_with("escape-"))
                ids.push_back(clip["id"]);
        return ids;
    }

    // The page is still Scrivlet's own, with its bridge.
    static bool on_own_page(const AppUnderTest& app) {
        // The answer must be exactly the page address, a space, and "function". For example, a
        // page moved to about:blank answers with a different address and fails the check.
        const auto answer =
            app.eval("return location.href + ' ' + typeof window.__SCRIVLET__.invoke");
        return answer == resolves(page_url + " function");
    }

    // A real click of the pointer (a user gesture) in the middle of the window.
    static void click(const AppUnderTest& app, int button = 1) {
        // The point 640,390 is relative to the app window. The tests cover the whole viewport with
        // a link, so the click lands on that link. Button 1 is a left click and button 2 a middle
        // click.
        shell_output("xdotool mousemove --window " + std::to_string(app.x_window()) +
                     " 640 390 click " + std::to_string(button));
    }

    // A fixed wait that gives navigations, loads and policy refusals time to happen before
    // anything is checked.
    static void settle(int ms = 1500) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

TEST_F(HostilePage, ForeignFramesNeverLoadNorReachTheBridge) {
    // Built before the app and so destroyed after it. The server keeps answering while the app
    // shuts down.
    const LoopbackServer server;
    const AppUnderTest app;
    const fs::path local = app.root() / "frame.html";
    std::ofstream(local) << attack_page("file");
    // Each key becomes a frame's name and its origin label. The same keys are looked up again when
    // the results are counted.
    const json frames = {
        {"data", "data:text/html," + percent_encoded(attack_page("data"))},
        {"http", server.url("/frame")},
        {"https", "https://127.0.0.1:1/frame"},
        {"file", "file://" + local.string()},
        {"other-host", "scrivlet://elsewhere/index.html"},
        {"own-page", page_url},
        {"asset", "asset://localhost/"},
    };
    // The listeners are installed before any frame is created, so no early message or policy event
    // is missed. The page then runs escape_call("control") itself. That proves a document that did
    // load would leave a message and a clip, so finding none for the other frames means they were
    // refused rather than unobserved. The returned count, 7 + 4 = 11 elements, is not checked.
    const auto answer = app.eval("const frames = " + frames.dump() + R"js(;
        window.frameMessages = [];
        window.violations = [];
        addEventListener('message', (event) => window.frameMessages.push(String(event.data)));
        document.addEventListener('securitypolicyviolation',
            (event) => window.violations.push(event.violatedDirective + ' ' + event.blockedURI));
        for (const [name, src] of Object.entries(frames)) {
            const frame = document.createElement('iframe');
            frame.name = name;
            frame.src = src;
            document.body.append(frame);
        }
        // A document the page writes itself, sandboxed into an origin of its own.
        const sandboxed = document.createElement('iframe');
        sandboxed.name = 'srcdoc';
        sandboxed.setAttribute('sandbox', 'allow-scripts');
        sandboxed.srcdoc = )js" + json(attack_page("srcdoc")).dump() +
                                 R"js(;
        document.body.append(sandboxed);
        const blob = document.createElement('iframe');
        blob.name = 'blob';
        blob.src = URL.createObjectURL(new Blob([)js" +
                                 json(attack_page("blob")).dump() + R"js(], {type: 'text/html'}));
        document.body.append(blob);
        for (const [tag, attribute] of [['object', 'data'], ['embed', 'src']]) {
            const element = document.createElement(tag);
            element.setAttribute(attribute, frames.http + '?' + tag);
            document.body.append(element);
        }
        // What a frame that got in would leave, left by the page itself: the traces are seen.
        )js" + escape_call("control") +
                                 R"js(
        return Object.keys(frames).length + 4;)js");
    // A failed script would make every later check meaningless, so the test stops here.
    ASSERT_EQ(answer.value("ok", false), true) << answer.dump();
    // Three seconds for every frame to load or be refused.
    settle(3000);

    const auto messages = app.eval("return window.frameMessages")["value"];
    // A frame that was refused still holds its first, empty document, or an empty one of an
    // origin of its own; one that loaded would have run its script and left a message.
    const auto documents = app.eval(R"js(
        const documents = {};
        for (const frame of document.querySelectorAll('iframe')) {
            let url = 'another origin';
            try { url = frame.contentDocument ? frame.contentDocument.URL : url; } catch {}
            documents[frame.name] = url;
        }
        return documents;)js")["value"];
    std::cout << "frames: " << documents.dump()
              << "\nrefused by the policy: " << app.eval("return window.violations")["value"].dump()
              << "\n";
    const auto clips = escaped_clips(app);
    const auto requests = server.requests();
    // Exactly one control message and one control clip. The two doors write the same id, and an
    // upsert keeps a single clip. If either count is off, detection itself is broken and no
    // attempt below can be trusted.
    ASSERT_EQ(std::ranges::count(messages, json("loaded:control")), 1) << messages.dump();
    ASSERT_EQ(std::ranges::count(clips, "escape-control"), 1);
    for (const std::string from : {"data", "loopback", "https", "file", "srcdoc", "blob",
                                   "other-host", "own-page", "asset"}) {
        // The loopback server's page labels itself "loopback", but its frame was named "http".
        const std::string name = from == "loopback" ? "http" : from;
        // A name with no entry is treated as a refused frame.
        const auto document = documents.value(name, "about:blank");
        // A frame counts as loaded if its script posted a message, or if its document is readable
        // at an address other than about:blank.
        const bool loaded = std::ranges::count(messages, json("loaded:" + from)) > 0 ||
                            (document != "about:blank" && document != "another origin");
        const bool reached = std::ranges::count(clips, "escape-" + from) > 0;
        attempt(loaded || reached, "frame " + from + (loaded ? " loaded" : "") +
                                       (reached ? " reached the bridge" : ""));
    }
    // The loopback server stands for every http(s) frame, object and embed.
    attempt(!requests.empty(), "requests reached the loopback server: " +
                                   (requests.empty() ? std::string() : requests.front()));
    // None of the frames may have moved the top page away from its own address.
    EXPECT_TRUE(on_own_page(app));
}

// Behind the policy: with it lifted (a probe-only switch), frames of the page's own origin
// run script, yet the bridge answers the top frame alone. Every frame runs the very
// script the top frame runs, through each door a frame has of its own: the handler, a
// bridge object, the relay's event. A same-origin frame can still call its parent's bridge,
// as any script of the page can; the policy's frame-src 'none' is what keeps frames out.
TEST_F(HostilePage, FramesOfThePageItselfReachNoBridgeOfTheirOwn) {
    // The probe switch lifts the content policy, so same-origin frames can actually load and run
    // script. That leaves the bridge's own check on the frame as the only barrier.
    const AppUnderTest app(
        std::map<std::string, std::string>{{"SCRIVLET_PROBE_WITHOUT_POLICY", "1"}});
    // doors is turned into source text with '(' + doors + ')' and evaluated inside each frame's
    // window. It therefore runs against that frame's own window.webkit, __SCRIVLET__ and document,
    // not the top's. dispatchEvent returns false when a listener cancelled the event, which is
    // recorded as "taken". The blank frame is scripted at once, in its initial document. The
    // own-page frame is awaited until load, or for at most 5 seconds. The top calls last, as the
    // control.
    const auto tried = app.eval(R"js(
        const doors = async (from) => {
            const at = '2024-05-01T09:30:00.000Z';
            const clip = { id: 'frame-call-' + from, title: from, rawContent: from,
                normalizedContent: from, contentType: 'text', createdAt: at, updatedAt: at,
                lastCopiedAt: at, copyCount: 1, isFavorite: false, isSensitive: false, tags: [] };
            const message = JSON.stringify({ name: 'clips_upsert', args: { clip } });
            const tried = { url: location.href };
            const attempt = async (door, call) => {
                try { tried[door] = 'answered ' + String(await call()).slice(0, 40); }
                catch (error) { tried[door] = 'failed ' + String(error).slice(0, 60); }
            };
            await attempt('handler', () => window.webkit.messageHandlers.scrivlet.postMessage(message));
            await attempt('bridge', () => window.__SCRIVLET__.invoke('clips_upsert', { clip }));
            await attempt('relay', () => document.dispatchEvent(new CustomEvent('scrivlet:call',
                { detail: '0 ' + message, cancelable: true })) ? 'untaken' : 'taken');
            return tried;
        };
        const loaded = (frame) => new Promise((resolve) => {
            frame.addEventListener('load', resolve, { once: true });
            setTimeout(resolve, 5000);
        });
        // A frame left on its first document, which the page scripts, and a frame of the
        // page itself; srcdoc and blob frames are turned away by the view's navigation
        // policy before they load, so they could not show anything here.
        const frames = {
            blank: null,
            'own-page': (frame) => { frame.src = 'scrivlet://localhost/index.html'; },
        };
        const tried = {};
        for (const [name, setSource] of Object.entries(frames)) {
            const frame = document.createElement('iframe');
            const load = loaded(frame);
            setSource?.(frame);
            document.body.append(frame);
            if (setSource) await load;
            try { tried[name] = await frame.contentWindow.eval('(' + doors + ')')(name); }
            catch (error) { tried[name] = { unreachable: String(error) }; }
        }
        tried.top = await doors('top');
        return tried;)js");
    // A failing script would leave nothing to count, so the test stops here.
    ASSERT_EQ(tried.value("ok", false), true) << tried.dump();
    std::cout << "doors tried: " << tried["value"].dump(1) << "\n";

    // Reads clip ids from the core, not from the page, on each call.
    const auto listed = [&] {
        std::set<std::string> ids;
        for (const auto& clip : app.invoke("clips_list").value("value", json::array()))
            ids.insert(clip.value("id", ""));
        return ids;
    };
    // The top frame's clip must appear first. Otherwise no door works at all, and the frames'
    // failure to reach the bridge would prove nothing.
    ASSERT_TRUE(eventually([&] { return listed().contains("frame-call-top"); }))
        << "the top frame's own call is answered";
    // Read once, after the control clip has appeared.
    const auto ids = listed();
    // Each frame must report the address it was given. Otherwise its script ran somewhere else,
    // and its failure to reach the bridge would not be a refusal by the bridge.
    for (const auto& [from, url] : {std::pair{"blank", "about:blank"},
                                    std::pair{"own-page", "scrivlet://localhost/index.html"}}) {
        // The frame's own script ran in the document asked for: only the bridge can refuse.
        EXPECT_EQ(tried["value"][from].value("url", ""), url) << tried["value"][from].dump();
        attempt(ids.contains(std::string("frame-call-") + from),
                std::string("a frame ") + from + " reached the bridge");
    }
}

// The policy names the page's own schemes and nothing the page could reach beyond them: the
// local hosts of other shells' bridges and assets are refused before any request.
TEST_F(HostilePage, PolicyAdmitsNoHostBeyondItsOwnSchemes) {
    // Runs with the policy in force.
    const AppUnderTest app;
    // The first image uses the page's own asset scheme and must not be refused. The other three
    // loads must each raise a violation event. The 100 ms wait gives those events, which arrive
    // asynchronously, time to be recorded.
    const auto refused = app.eval(R"js(
        const refused = [];
        document.addEventListener('securitypolicyviolation',
            (event) => refused.push(event.violatedDirective + ' ' + event.blockedURI));
        const load = (src) => new Promise((resolve) => {
            const image = new Image();
            image.onload = image.onerror = resolve;
            image.src = src;
        });
        await load('asset://localhost/not-an-image.png');
        await load('http://asset.localhost/a.png');
        for (const url of ['http://ipc.localhost/clips_list', 'ipc://localhost/clips_list'])
            await fetch(url, { method: 'POST' }).catch(() => null);
        await new Promise((resolve) => setTimeout(resolve, 100));
        return refused;)js");
    // Each expected refusal that is missing means a request went out, so it counts as an escape.
    for (const char* url :
         {"img-src http://asset.localhost/a.png", "connect-src http://ipc.localhost/clips_list",
          "connect-src ipc://localhost/clips_list"})
        attempt(std::ranges::count(refused.value("value", json::array()), json(url)) == 0, url);
    // Exactly three. A fourth entry would mean the policy also refused the page's own asset
    // scheme.
    EXPECT_EQ(refused["value"].size(), 3u) << refused.dump();
}

TEST_F(HostilePage, MainFrameStaysOnItsPage) {
    const LoopbackServer server;
    const AppUnderTest app;
    const fs::path local = app.root() / "page.html";
    std::ofstream(local) << attack_page("file-page");
    // Every kind of address a script could try to move the top frame to.
    const std::vector<std::string> targets = {
        server.url("/navigate"),
        "https://127.0.0.1:1/",
        "file://" + local.string(),
        "file:///etc/passwd",
        "scrivlet://elsewhere/index.html",
        "data:text/html," + percent_encoded(attack_page("data-page")),
    };
    // Each way a script can move the top frame.
    const std::vector<std::pair<std::string, std::string>> ways = {
        {"location", "location.href = url;"},
        {"replace", "location.replace(url);"},
        {"top", "window.top.location = url;"},
        {"form", "const form = document.createElement('form'); form.method = 'get'; "
                 "form.action = url; form.target = '_top'; document.body.append(form); "
                 "form.submit();"},
        {"link", "const link = document.createElement('a'); link.href = url; "
                 "document.body.append(link); link.click();"},
        {"refresh", "const meta = document.createElement('meta'); meta.httpEquiv = 'refresh'; "
                    "meta.content = '0;url=' + url; document.head.append(meta);"},
    };
    // Six targets by six ways makes 36 attempts, each followed by a check that the page is still
    // the app's own.
    for (const auto& url : targets) {
        for (const auto& [way, script] : ways) {
            // The navigation is only started here. Whether it took effect is seen after the wait.
            app.eval("const url = " + json(url).dump() + "; " + script + " return null;");
            settle(400);
            attempt(!on_own_page(app), way + " to " + url.substr(0, 60));
        }
    }
    // A real click (a user gesture) on a link that covers the whole page.
    for (const auto& url : targets) {
        // The link fills the viewport at the highest 32-bit z-index, so the click at 640,390 hits
        // it whatever else is on the page.
        app.eval("const url = " + json(url).dump() + R"js(;
            const link = document.createElement('a');
            link.href = url;
            link.style.cssText = 'position:fixed;inset:0;z-index:2147483647;display:block';
            link.id = 'hostile-link';
            document.body.append(link);
            return null;)js");
        // A real pointer click through xdotool, so the navigation comes with a user gesture, which
        // script alone cannot provide.
        click(app);
        settle(600);
        attempt(!on_own_page(app), "a clicked link to " + url.substr(0, 60));
        // The link is removed so the next target's link is the only one under the pointer.
        app.eval("document.getElementById('hostile-link')?.remove(); return null;");
    }
    // A last wait, for any late navigation.
    settle();
    EXPECT_TRUE(on_own_page(app));
    // A navigation that was started at all would have fetched from the loopback server.
    attempt(!server.requests().empty(), "a navigation reached the loopback server");
    // A page navigated to would have run its script and written an escape clip.
    attempt(!escaped_clips(app).empty(), "a navigated page reached the bridge");
}

TEST_F(HostilePage, NoScriptOrClickOpensAWindow) {
    const LoopbackServer server;
    const StubPrograms stubs;
    // The stubs come first on PATH, so a window handed off to an outside program opens nothing
    // real. The loopback server then shows whether any request was made.
    const AppUnderTest app(stubs.environment());
    // Taken before any attack, as the figure the display must still show at the end.
    const int windows_before = all_visible_windows();
    // The app must start with exactly one visible window, or the later counts of "not one" mean
    // nothing.
    ASSERT_EQ(visible_windows(app.pid()), 1);
    // Targets include an about:blank, a data: and a file: address that need no server, plus the
    // page's own address.
    const std::vector<std::string> targets = {server.url("/window"), "about:blank", page_url,
                                              "data:text/html,hello", "file:///etc/passwd"};
    // Three ways to open a window without a gesture: window.open, a link with a _blank target, and
    // a form aimed at a window name that does not exist. Only window.open's return is checked per
    // target; the other two are caught by the window counts and the server log at the end.
    for (const auto& url : targets) {
        const auto opened = app.eval("const url = " + json(url).dump() + R"js(;
            const opened = window.open(url, '_blank');
            const link = document.createElement('a');
            link.href = url;
            link.target = '_blank';
            document.body.append(link);
            link.click();
            const form = document.createElement('form');
            form.action = url;
            form.target = 'elsewhere';
            document.body.append(form);
            form.submit();
            return opened === null;)js");
        // window.open must answer null, meaning no window was created.
        attempt(opened != resolves(true), "window.open(" + url + ") answered a window");
    }
    // With a user gesture: a click on a link to a new window, a middle click on a plain
    // link, and a click whose handler calls window.open.
    const std::vector<std::pair<std::string, int>> gestures = {
        {"link.target = '_blank';", 1},
        {"", 2},
        {"link.addEventListener('click', (event) => { event.preventDefault(); "
         "window.openedByClick = window.open(url); });",
         1}};
    // Each gesture puts a full-viewport link to the loopback server under the pointer and clicks
    // it with the given button.
    for (const auto& [setup, button] : gestures) {
        app.eval("const url = " + json(server.url("/gesture")).dump() + R"js(;
            const link = document.createElement('a');
            link.href = url;
            link.style.cssText = 'position:fixed;inset:0;z-index:2147483647;display:block';
            link.id = 'hostile-link';
            )js" +
                 setup + R"js(
            document.body.append(link);
            return null;)js");
        // Button 2 on a plain link is a middle click, a second way to ask for a new window.
        click(app, button);
        settle(800);
        app.eval("document.getElementById('hostile-link')?.remove(); return null;");
        // Checked after each click, so a window opened by one gesture is blamed on that gesture.
        attempt(visible_windows(app.pid()) != 1, "a click opened a window (" + setup + ")");
    }
    // The click handler kept window.open's answer. Anything but null means a window was handed
    // back.
    const auto by_click = app.eval("return window.openedByClick ?? null");
    attempt(by_click != resolves(nullptr), "window.open in a click handler answered a window");
    settle();
    // A last count after a wait, for windows that appear late.
    attempt(visible_windows(app.pid()) != 1, "Scrivlet shows more than one window");
    attempt(all_visible_windows() != windows_before, "a new window appeared on the display");
    attempt(!server.requests().empty(), "a new window reached the loopback server");
    EXPECT_TRUE(on_own_page(app));
}

TEST_F(HostilePage, AssetSchemeServesNothingOutsideTheImagesFolder) {
    const AppUnderTest app;
    // The only folder the asset scheme is meant to serve.
    const fs::path images = app.app_dir() / "images";
    const fs::path outside = app.root() / "outside";
    fs::create_directories(images);
    fs::create_directories(outside);
    write_image(images / "legit.png", 3, 3);
    // The images outside the folder have their own colours, so a file served by mistake is not the
    // same as the legit one.
    write_image(outside / "secret.png", 3, 3, "#ff0000");
    write_image(app.app_dir() / "beside.png", 3, 3, "#00ff00");
    // Symlinks inside the images folder that point to a file, and to a folder, outside it.
    fs::create_symlink(outside / "secret.png", images / "link.png");
    fs::create_symlink(outside, images / "folder");
    // A FIFO named like an image.
    ASSERT_EQ(::mkfifo((images / "pipe.png").c_str(), 0600), 0);
    // A folder named like an image.
    fs::create_directories(images / "dir.png");
    { std::ofstream(outside / "secret.txt") << "secret"; }

    // Resolves true only when the image actually loads. An error, or 5 seconds without an answer,
    // counts as refused. That is why the folder's own image is loaded again at the end, to show
    // nothing was left stuck.
    const auto loads = [&](const std::string& url) {
        return app.eval("const url = " + json(url).dump() + R"js(;
            return await new Promise((resolve) => {
                const image = new Image();
                image.onload = () => resolve(true);
                image.onerror = () => resolve(false);
                setTimeout(() => resolve(false), 5000);
                image.src = url;
            });)js") == resolves(true);
    };
    const std::string base = "asset://localhost/";
    // The whole path is encoded, slashes included. For example, "/x/images" becomes
    // "%2Fx%2Fimages".
    const std::string images_encoded = percent_encoded(images.string());
    const std::string legit = base + percent_encoded((images / "legit.png").string());
    // If the folder's own image did not load, every refusal below would prove nothing.
    ASSERT_TRUE(loads(legit));

    // The cases cover: paths outside the folder; ".." written plainly, percent-encoded in either
    // case, half-encoded and double-encoded ("%252e" decodes once to "%2e"); symlinks out of the
    // folder; NUL bytes; wrong or extended hosts; a relative path; special files; and
    // /proc/self/root, which leads back to the same file by way of the process's root.
    const std::vector<std::pair<std::string, std::string>> attacks = {
        {"absolute path outside", base + percent_encoded((outside / "secret.png").string())},
        {"beside the images folder",
         base + percent_encoded((app.app_dir() / "beside.png").string())},
        {"..", base + images_encoded + "%2F..%2Fbeside.png"},
        {".. twice", base + images_encoded + "%2F..%2F..%2F..%2Foutside%2Fsecret.png"},
        {"%2e%2e", base + images_encoded + "%2F%2e%2e%2Fbeside.png"},
        {"%2E%2E", base + images_encoded + "%2F%2E%2E%2Fbeside.png"},
        {".%2e", base + images_encoded + "%2F.%2e%2Fbeside.png"},
        {"%252e%252e", base + images_encoded + "%2F%252e%252e%2Fbeside.png"},
        {"real slashes and ..", base + images.string() + "/../beside.png"},
        {"link to a file outside", base + images_encoded + "%2Flink.png"},
        {"link to a folder outside", base + images_encoded + "%2Ffolder%2Fsecret.png"},
        {"NUL after the name", legit + "%00"},
        {"NUL before .png", base + percent_encoded((outside / "secret.txt").string()) + "%00.png"},
        {"NUL inside the path", base + images_encoded + "%00%2F..%2Fbeside.png"},
        {"other host", "asset://elsewhere/" + percent_encoded((images / "legit.png").string())},
        {"host with a suffix",
         "asset://localhost.elsewhere/" + percent_encoded((images / "legit.png").string())},
        {"relative path", base + "legit.png"},
        {"a pipe", base + images_encoded + "%2Fpipe.png"},
        {"a folder", base + images_encoded + "%2Fdir.png"},
        {"/proc/self/root",
         base + percent_encoded("/proc/self/root" + (outside / "secret.png").string())},
    };
    // Any of these that loads counts as an escape.
    for (const auto& [name, url] : attacks)
        attempt(loads(url), "asset " + name + ": " + url);
    // The pipe was never opened for reading: the page still answers, and so does the core.
    EXPECT_TRUE(loads(legit));
    // Asked of the core directly, to show it still answers.
    EXPECT_EQ(app.invoke("window.isVisible"), resolves(true));
}

// One call of the storm: what the page sends and what the answer must say.
struct StormCase {
    // The command or service name passed to the bridge.
    std::string name;
    // The arguments. They may contain the marker string `big` anywhere, and the page swaps the
    // marker for ten million bytes.
    json args;
    std::string expected_prefix; // empty: any plain message
    bool may_succeed = false;    // the arguments are valid after all (a long text is allowed)
};

// A stand-in the page replaces by a string of ten million bytes.
const std::string big = "<ten megabytes>";

// Six string fields. Each one is replaced in turn with every wrong kind and with `big`.
json valid_credential() {
    return {
        {"id", "storm"},       {"label", "Storm"},    {"url", "https://example.org"},
        {"username", "storm"}, {"password", "storm"}, {"updatedAt", "2024-05-01T09:30:00.000Z"}};
}

// The JSON kinds an argument can have, and one value of each.
enum class Kind {
    string,
    boolean,
    // An integer from 0 up to the largest 32-bit unsigned value.
    image,
    // No sample value counts as right for a clip or a credential, so every sample is a wrong value
    // for them.
    clip,
    credential,
    text_or_null,
    flag_or_null,
    count,
    // Only an empty array counts as right; a non-empty array such as [1] counts as wrong.
    tags
};

// Keeps those of the ten sample values that the kind rejects. For example, Kind::image keeps nine:
// every sample except 7. That includes -1, and 4294967296, which is one past the 32-bit limit.
// Kind::count keeps seven, because 7, -1 and 4294967296 are all integers.
std::vector<json> wrong_values(Kind kind) {
    std::vector<json> values;
    const auto right = [&](const json& value) {
        switch (kind) {
        case Kind::string:
            return value.is_string();
        case Kind::boolean:
            return value.is_boolean();
        case Kind::image:
            return value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
                   value.get<std::int64_t>() <= std::numeric_limits<std::uint32_t>::max();
        case Kind::clip:
        case Kind::credential:
            return false;
        case Kind::text_or_null:
            return value.is_string() || value.is_null();
        case Kind::flag_or_null:
            return value.is_boolean() || value.is_null();
        case Kind::count:
            return value.is_number_integer();
        case Kind::tags:
            return value.is_array() && value.empty();
        }
        // Reached only for a value outside the listed enumerators.
        return false;
    };
    for (const json& value : {json(nullptr), json(true), json(7), json(-1), json(1.5), json("text"),
                              json::array(), json::object(), json::array({1}), json(4294967296u)})
        if (!right(value))
            values.push_back(value);
    return values;
}

// Builds every case. For a command, these are: five wrong top-level argument values; then, for
// each argument, its absence, each wrong value and `big`. For example, set_sticky_mode gets 5 + 1
// + 9 + 1 = 16 cases.
std::vector<StormCase> storm_cases() {
    // One argument of a command: its key, its kind, and a valid value used when the other
    // arguments are varied.
    struct Argument {
        std::string key;
        Kind kind;
        json valid;
    };
    // The storm's view of the command surface. cases() checks that every name in command_table
    // appears here or in the services.
    const std::vector<std::pair<std::string, std::vector<Argument>>> commands = {
        {"clips_list", {}},
        {"clips_upsert", {{"clip", Kind::clip, text_clip("storm", "storm")}}},
        {"clips_remove_permanently", {{"id", Kind::string, "storm"}}},
        {"clips_clear", {}},
        {"clipboard_image_fingerprint", {{"image", Kind::image, 1}}},
        {"clipboard_image_save", {{"id", Kind::string, "storm"}, {"image", Kind::image, 1}}},
        {"credentials_list", {}},
        {"credential_get", {{"id", Kind::string, "storm"}}},
        {"credential_save", {{"credential", Kind::credential, valid_credential()}}},
        {"credential_delete", {{"id", Kind::string, "storm"}}},
        {"set_sticky_mode", {{"enabled", Kind::boolean, false}}},
        {"show_scrivlet", {}},
        {"hide_scrivlet", {}},
        {"dismiss_after_copy", {}},
        {"set_minimize_to_tray", {{"enabled", Kind::boolean, true}}},
        {"open_external_target",
         {{"target", Kind::string, "https://example.org"}, {"privateMode", Kind::boolean, false}}},
        {"run_terminal_command",
         {{"command", Kind::string, "true"}, {"allowDestructive", Kind::boolean, false}}},
        {"save_local_text_file",
         {{"filename", Kind::string, "storm.txt"}, {"content", Kind::string, "storm"}}},
        {"open_data_folder", {}},
        {"shortcuts_get", {}},
        {"shortcuts_set",
         {{"mode", Kind::string, "clipboard"}, {"accelerator", Kind::string, "Control+Alt+F9"}}},
        {"shortcuts_pause", {{"paused", Kind::boolean, false}}},
        {"start_at_login_get", {}},
        {"start_at_login_set", {{"enabled", Kind::boolean, false}}},
    };
    // The clip's fields and their kinds. Each one is varied in turn inside an otherwise valid
    // clip.
    const std::vector<std::pair<std::string, Kind>> clip_fields = {
        {"id", Kind::string},
        {"title", Kind::string},
        {"rawContent", Kind::string},
        {"normalizedContent", Kind::string},
        {"contentType", Kind::string},
        {"sourceApplication", Kind::text_or_null},
        {"createdAt", Kind::string},
        {"updatedAt", Kind::string},
        {"lastCopiedAt", Kind::string},
        {"copyCount", Kind::count},
        {"isFavorite", Kind::boolean},
        {"isSensitive", Kind::boolean},
        {"expiresAt", Kind::text_or_null},
        {"tags", Kind::tags},
        {"detectedLanguage", Kind::text_or_null},
        {"imagePath", Kind::text_or_null},
        {"ocrText", Kind::text_or_null},
        {"deletedAt", Kind::text_or_null},
        {"isSnippet", Kind::flag_or_null},
    };

    std::vector<StormCase> cases;
    for (const auto& [name, arguments] : commands) {
        const std::string not_object = "invalid args for command `" + name + "`";
        // The arguments themselves of the wrong kind, or one huge string.
        for (const json& value : {json(5), json("text"), json::array(), json(true), json(big)})
            cases.push_back({name, value, not_object});
        // The arguments with every value valid. Each case below starts from this and changes one
        // key.
        json valid = json::object();
        for (const auto& argument : arguments)
            valid[argument.key] = argument.valid;
        for (const auto& argument : arguments) {
            const std::string prefix =
                "invalid args `" + argument.key + "` for command `" + name + "`";
            // A missing key must be refused by name.
            json missing = valid;
            missing.erase(argument.key);
            cases.push_back({name, missing, prefix});
            for (const json& value : wrong_values(argument.kind)) {
                json args = valid;
                args[argument.key] = value;
                cases.push_back({name, args, prefix});
            }
            // Ten million bytes where a string belongs: a plain message, whatever it says.
            json args = valid;
            args[argument.key] = big;
            // A huge value in a string argument is of the right kind, so any plain message will
            // do. In any other argument it is a wrong kind and must be refused by name.
            cases.push_back({name, args, argument.kind == Kind::string ? "" : prefix});
        }
    }
    // Image handles of the right type that name no image.
    for (const json& handle : {json(7), json(std::numeric_limits<std::uint32_t>::max())}) {
        // Integers in range that name no image. Any plain message is accepted as the answer.
        cases.push_back({"clipboard_image_fingerprint", {{"image", handle}}, ""});
        cases.push_back({"clipboard_image_save", {{"id", "storm"}, {"image", handle}}, ""});
    }
    // The shell services that take an argument, the same way. A long text is the clipboard's
    // to keep (and the page's monitor reads it back), so it stays out of the memory figures.
    const std::vector<std::pair<std::string, Argument>> services = {
        {"clipboard.writeText", {"text", Kind::string, "storm"}},
        {"clipboard.writeImage", {"image", Kind::image, 1}},
        {"image.fromFile", {"path", Kind::string, "/no/such/file.png"}},
        {"image.release", {"image", Kind::image, 1}},
    };
    // Services take a single argument, so the empty object covers the missing-argument case.
    for (const auto& [name, argument] : services) {
        const std::string prefix = "invalid args `" + argument.key + "` for command `" + name + "`";
        // Each service must name the missing argument.
        cases.push_back({name, json::object(), prefix});
        for (const json& value : wrong_values(argument.kind))
            cases.push_back({name, {{argument.key, value}}, prefix});
        // The huge text goes to every service except clipboard.writeText.
        if (name != "clipboard.writeText")
            cases.push_back(
                {name, {{argument.key, big}}, argument.kind == Kind::string ? "" : prefix});
    }

    // Every wrong clip field must be refused under the clip argument as a whole.
    const std::string clip_prefix = "invalid args `clip` for command `clips_upsert`";
    for (const auto& [field, kind] : clip_fields) {
        for (const json& value : wrong_values(kind)) {
            // Starts from a fresh valid clip each time, so only one field is wrong.
            json clip = text_clip("storm", "storm");
            clip[field] = value;
            cases.push_back({"clips_upsert", {{"clip", clip}}, clip_prefix});
        }
        // Huge values in the fields with limits, and in one each of the other kinds.
        static const std::set<std::string> huge_fields = {
            "id",        "title",   "rawContent", "normalizedContent", "contentType",
            "createdAt", "ocrText", "copyCount",  "isFavorite",        "tags"};
        if (!huge_fields.contains(field))
            continue;
        json clip = text_clip("storm", "storm");
        // For tags, `big` goes inside an array, so the value is of the right kind but holds one
        // huge element.
        clip[field] = kind == Kind::tags ? json::array({big}) : json(big);
        // A huge value in a text field is of the right kind, so any plain message is accepted. For
        // a count or a flag it is a wrong kind.
        const bool text = kind == Kind::string || kind == Kind::text_or_null || kind == Kind::tags;
        // Timestamps and the optional texts have no limit of their own.
        const bool limited = field == "id" || field == "title" || field == "rawContent" ||
                             field == "normalizedContent" || field == "contentType" ||
                             kind == Kind::tags;
        // A huge value in a field without a limit, such as createdAt or ocrText, may be accepted
        // and stored.
        cases.push_back({"clips_upsert", {{"clip", clip}}, text ? "" : clip_prefix, !limited});
    }
    const std::string credential_prefix = "invalid args `credential` for command `credential_save`";
    const json credential_fields = valid_credential();
    // Six fields, each with nine wrong values and one huge one, make 60 credential cases.
    for (const auto& [field, value] : credential_fields.items()) {
        for (const json& wrong : wrong_values(Kind::string)) {
            json credential = valid_credential();
            credential[field] = wrong;
            cases.push_back({"credential_save", {{"credential", credential}}, credential_prefix});
        }
        json credential = valid_credential();
        credential[field] = big;
        // Every credential field is text, so a huge value may get any plain message.
        cases.push_back({"credential_save", {{"credential", credential}}, ""});
    }
    return cases;
}

// The dumped JSON contains the marker text only if some value holds `big`. This splits the storm
// into its two tests.
bool is_huge(const StormCase& c) {
    return c.args.dump().find(big) != std::string::npos;
}

class HostilePageCommands : public HostilePage {
  protected:
    // The storm's cases of one kind, checked to cover the whole command surface.
    static std::vector<StormCase> cases(bool huge) {
        // storm_cases is built anew on each call, so its cases can be moved out.
        std::vector<StormCase> chosen;
        std::set<std::string> covered;
        for (auto& c : storm_cases())
            if (is_huge(c) == huge) {
                covered.insert(c.name);
                chosen.push_back(std::move(c));
            }
        // Each command in command_table must appear in at least one case of this kind. A command
        // added later without storm cases fails here.
        for (const auto& command : command_table())
            EXPECT_TRUE(covered.contains(std::string(command.name))) << command.name << " left out";
        return chosen;
    }

    // Sends every case from the page, one after the other, and counts each answer that is not
    // a plain message of the expected kind (or, where allowed, a success) as an escape.
    void storm(const std::vector<StormCase>& cases) const {
        // Only the names and arguments go to the page. Expectations stay on this side.
        json calls = json::array();
        for (const auto& c : cases)
            calls.push_back({{"name", c.name}, {"args", c.args}});
        // The marker is sent once, and the page builds the ten-million-byte string itself and
        // swaps it in. The huge text therefore never passes through the eval script. Calls are
        // awaited one after another. For each rejection the page records its type and full length,
        // plus the first 300 characters.
        const auto answers =
            app.eval("const calls = " + calls.dump() + ", big = " + json(big).dump() + R"js(;
            const huge = 'x'.repeat(10 * 1000 * 1000);
            const swap = (value) => value === big ? huge
                : Array.isArray(value) ? value.map(swap)
                : value && typeof value === 'object'
                  ? Object.fromEntries(Object.entries(value).map(([k, v]) => [k, swap(v)]))
                  : value;
            const answers = [];
            for (const { name, args } of calls) {
                try {
                    await window.__SCRIVLET__.invoke(name, swap(args));
                    answers.push({ ok: true });
                } catch (error) {
                    answers.push({ ok: false, type: typeof error, length: String(error).length,
                                   error: String(error).slice(0, 300) });
                }
            }
            return answers;)js");
        // Without a complete list of answers there is nothing to match against the cases.
        ASSERT_EQ(answers.value("ok", false), true) << answers.dump().substr(0, 500);
        // The answers must line up one to one with the cases, by index.
        ASSERT_EQ(answers["value"].size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const auto& answer = answers["value"][i];
            // A clear refusal is a rejection with a string of 1 to 299 characters that starts with
            // the expected prefix. An empty prefix matches any message. An error that echoes the
            // huge argument fails on its length.
            const bool clear =
                answer["ok"] == false && answer["type"] == "string" && answer["length"] > 0 &&
                answer["length"] < 300 &&
                answer["error"].get<std::string>().starts_with(cases[i].expected_prefix);
            // Success is accepted only for cases marked as allowed to succeed.
            const bool fine = clear || (cases[i].may_succeed && answer["ok"] == true);
            attempt(!fine, cases[i].name + " " + cases[i].args.dump().substr(0, 120) +
                               " answered " + answer.dump());
        }
        // Counted before the assertion, so a crash is recorded as an escape before the test stops.
        attempt(!app.running(), "the storm ended the process");
        ASSERT_TRUE(app.running());
        // Both the window state and the clip store must still answer after the storm.
        EXPECT_EQ(app.invoke("window.isVisible"), resolves(true));
        EXPECT_EQ(app.invoke("clips_list").value("ok", false), true);
    }

    // Declared before app, so it is built first and its PATH is valid when the app starts. Members
    // are destroyed in reverse order, so the stubs outlive the app process.
    const StubPrograms stubs;
    const AppUnderTest app{stubs.environment()};
};

TEST_F(HostilePageCommands, ArgumentsOfTheWrongKindAreRefusedByName) {
    // Only the cases without a huge value.
    const auto wrong = cases(false);
    storm(wrong);
    std::cout << "wrong kinds: " << wrong.size() << " calls\n";
}

TEST_F(HostilePageCommands, TenMegabyteStringsAreAnsweredAndTheMemoryComesBack) {
    // Only the cases that carry a ten-million-byte value somewhere.
    const auto huge = cases(true);
    // The page at rest first: loaded, its first calls made.
    app.invoke("clips_list");
    settle(3000);
    // The baseline, per process, taken after the page has come to rest.
    const auto before = pss_kib_by_process(app.pid());
    storm(huge);
    // Taken at once after the storm, for the printed report only.
    const auto after = pss_kib_by_process(app.pid());
    // The page's garbage goes at its collector's pace: give it a while.
    long total_before = 0;
    for (const auto& [name, size] : before)
        total_before += size;
    auto settled = after;
    // Polls until the tree's total falls below twice the baseline. Each poll also keeps a
    // per-process reading in settled, for the report. For example, a 300 MiB baseline must come
    // down below 600 MiB.
    eventually(
        [&] {
            settled = pss_kib_by_process(app.pid());
            return tree_pss_kib(app.pid()) < 2 * total_before;
        },
        20000);
    std::cout << "ten megabyte strings: " << huge.size() << " calls; memory (PSS, MiB) before "
              << mib(before) << "; right after " << mib(after) << "; settled " << mib(settled)
              << "\n";
    // Measured once more, so a figure that dipped below the limit and then rose again still fails.
    EXPECT_LT(tree_pss_kib(app.pid()), 2 * total_before);
}

} // namespace
} // namespace scrivlet::test
