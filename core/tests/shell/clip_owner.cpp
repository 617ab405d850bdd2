// An X client that copies a text the way real applications do, each with its own kind of
// clipboard owner window. Usage: clip_owner HOW CLASS TEXT, where HOW is
//   helper  an unmapped window that carries the client's WM_CLASS owns the clipboard (GTK);
//   leader  a bare unmapped window owns it, naming the client's top-level window as its
//           WM_CLIENT_LEADER;
//   front   a bare unmapped window owns it while the client's top-level window is active;
//   pid     a bare unmapped window owns it, with only _NET_WM_PID (CLASS is unused);
//   bare    a bare unmapped window owns it and names nothing, as xclip's (CLASS is unused).
// It serves the text until another owner takes the clipboard.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

Atom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

void set_class(Display* display, Window window, const std::string& name) {
    XClassHint hint{};
    const std::string instance = "clip-owner";
    hint.res_name = const_cast<char*>(instance.c_str());
    hint.res_class = const_cast<char*>(name.c_str());
    XSetClassHint(display, window, &hint);
}

void set_window_property(Display* display, Window window, const char* name, Window value) {
    XChangeProperty(display, window, atom(display, name), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

Window active_window(Display* display) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window active = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display), atom(display, "_NET_ACTIVE_WINDOW"),
                           0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        count == 1)
        active = *reinterpret_cast<Window*>(data);
    XFree(data);
    return active;
}

// A top-level window the window manager shows and, on request, activates.
Window show_top_level(Display* display, const std::string& name, bool activate) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100,
                                              0, 0, WhitePixel(display, DefaultScreen(display)));
    set_class(display, window, name);
    XStoreName(display, window, name.c_str());
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display, window, &hints);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event{};
    do
        XWindowEvent(display, window, StructureNotifyMask, &event);
    while (event.type != MapNotify);
    // A pager's request (source 2): the window manager grants it without a user's timestamp.
    // Asked again each second on a busy machine, for 20 seconds at most.
    for (int waited = 0; activate && active_window(display) != window && waited < 400; ++waited) {
        usleep(50'000);
        if (waited % 20 != 0)
            continue;
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = atom(display, "_NET_ACTIVE_WINDOW");
        request.xclient.format = 32;
        request.xclient.data.l[0] = 2;
        request.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &request);
        XSync(display, False);
    }
    return window;
}

void answer(Display* display, const XSelectionRequestEvent& request, const std::string& text) {
    const Atom utf8 = atom(display, "UTF8_STRING");
    const Atom targets = atom(display, "TARGETS");
    const Atom property = request.property != None ? request.property : request.target;
    bool served = true;
    if (request.target == targets) {
        const Atom offered[] = {targets, utf8, XA_STRING};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 3);
    } else if (request.target == utf8 || request.target == XA_STRING) {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    } else {
        served = false;
    }
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = served ? property : None;
    reply.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const std::string_view how = argv[1];
    const std::string name = argv[2];
    const std::string text = argv[3];
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window owner =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    if (how == "helper") {
        set_class(display, owner, name);
    } else if (how == "leader") {
        set_window_property(display, owner, "WM_CLIENT_LEADER",
                            show_top_level(display, name, false));
    } else if (how == "front") {
        show_top_level(display, name, true);
    } else if (how == "pid") {
        const long pid = getpid();
        XChangeProperty(display, owner, atom(display, "_NET_WM_PID"), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    } else if (how != "bare") {
        return 2;
    }
    const Atom clipboard = atom(display, "CLIPBOARD");
    XSetSelectionOwner(display, clipboard, owner, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != owner)
        return 1;
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == SelectionRequest)
            answer(display, event.xselectionrequest, text);
        else if (event.type == SelectionClear)
            break;
    }
    XCloseDisplay(display);
    return 0;
}
