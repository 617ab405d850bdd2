#include "platform/linux/x11_windows.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <array>
#include <climits>
#include <fstream>
#include <memory>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace scrivlet::platform::x11 {
namespace {

struct XFreeDeleter {
    void operator()(void* data) const { XFree(data); }
};
template <typename T> using XPtr = std::unique_ptr<T, XFreeDeleter>;

// Errors on the display being read are expected, from a window gone meanwhile; errors of
// any other connection still go to the handler that was there before, the toolkit's.
class IgnoredErrors {
  public:
    explicit IgnoredErrors(Display* display) : m_display(display) {
        // Requests sent before are not ours to ignore.
        XSync(display, False);
        s_display = display;
        s_previous = XSetErrorHandler(&handle);
    }
    ~IgnoredErrors() {
        XSync(m_display, False);
        XSetErrorHandler(s_previous);
        s_display = nullptr;
    }
    IgnoredErrors(const IgnoredErrors&) = delete;
    IgnoredErrors& operator=(const IgnoredErrors&) = delete;

  private:
    static int handle(Display* display, XErrorEvent* error) {
        if (display == s_display || !s_previous)
            return 0;
        return s_previous(display, error);
    }

    Display* m_display;
    static inline Display* s_display = nullptr;
    static inline XErrorHandler s_previous = nullptr;
};

// The first item of a property made of 32-bit items (windows, cardinals), or 0.
unsigned long first_item(Display* display, Window window, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1,
                                          False, type, &actual, &format, &count, &after, &raw);
    const XPtr<unsigned char> data(raw);
    if (status != Success || actual != type || format != 32 || count < 1)
        return 0;
    // Xlib hands out 32-bit items as longs.
    return *reinterpret_cast<const unsigned long*>(data.get());
}

std::pair<std::string, std::string> read_class_hint(Display* display, Window window) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0)
        return {};
    const XPtr<char> instance(hint.res_name);
    const XPtr<char> type(hint.res_class);
    return {instance ? instance.get() : "", type ? type.get() : ""};
}

std::optional<std::string> wm_class(Display* display, Window window) {
    auto [instance, type] = read_class_hint(display, window);
    for (std::string* name : {&type, &instance})
        if (!name->empty())
            return std::move(*name);
    return std::nullopt;
}

// A process id means nothing on another machine, as with a program shown over ssh.
bool runs_here(Display* display, Window window) {
    XTextProperty machine{};
    if (XGetWMClientMachine(display, window, &machine) == 0)
        return true;
    const XPtr<unsigned char> text(machine.value);
    std::array<char, HOST_NAME_MAX + 1> host{};
    if (!text || gethostname(host.data(), host.size() - 1) != 0)
        return true;
    return std::string_view(reinterpret_cast<const char*>(text.get()), machine.nitems) ==
           host.data();
}

std::optional<std::string> process_name(unsigned long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    if (!std::getline(comm, name) || name.empty())
        return std::nullopt;
    return name;
}

std::optional<std::string> process_application(Display* display, Window window) {
    const unsigned long pid = first_item(display, window, "_NET_WM_PID", XA_CARDINAL);
    if (pid == 0 || !runs_here(display, window))
        return std::nullopt;
    return process_name(pid);
}

// The window's parent, or 0 at the top (a child of the root window).
Window parent_of(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* raw_children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &raw_children, &count) == 0)
        return 0;
    const XPtr<Window> children(raw_children);
    return parent == root ? 0 : parent;
}

Window group_leader(Display* display, Window window) {
    const XPtr<XWMHints> hints(XGetWMHints(display, window));
    return hints && (hints->flags & WindowGroupHint) ? hints->window_group : 0;
}

Window transient_for(Display* display, Window window) {
    Window owner = None;
    return XGetTransientForHint(display, window, &owner) ? owner : 0;
}

} // namespace

WindowId active_window(Display* display) {
    const IgnoredErrors ignored(display);
    return first_item(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
}

std::optional<std::string> client_application(Display* display, WindowId window) {
    const IgnoredErrors ignored(display);
    std::vector<Window> windows;
    for (Window step = window; step != 0; step = parent_of(display, step))
        windows.push_back(step);
    for (Window other : {first_item(display, window, "WM_CLIENT_LEADER", XA_WINDOW),
                         transient_for(display, window), group_leader(display, window)})
        if (other != 0 && other != window)
            windows.push_back(other);
    // A class anywhere first: toolkits put their process id on helper windows too, and the
    // class is the name the application gives itself (the process name is cut at 15 bytes).
    for (Window each : windows)
        if (auto name = wm_class(display, each))
            return name;
    for (Window each : windows)
        if (auto name = process_application(display, each))
            return name;
    return std::nullopt;
}

bool is_own_window(Display* display, WindowId window) {
    const IgnoredErrors ignored(display);
    const unsigned long pid = first_item(display, window, "_NET_WM_PID", XA_CARDINAL);
    return pid == static_cast<unsigned long>(getpid()) && runs_here(display, window);
}

bool has_focus_within(Display* display, WindowId window) {
    const IgnoredErrors ignored(display);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    for (Window at = focus; at != None && at != PointerRoot; at = parent_of(display, at))
        if (at == window)
            return true;
    return false;
}

std::pair<std::string, std::string> class_hint(Display* display, WindowId window) {
    const IgnoredErrors ignored(display);
    return read_class_hint(display, window);
}

} // namespace scrivlet::platform::x11
