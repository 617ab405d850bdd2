#pragma once

#include <string>

struct _XDisplay;

namespace scrivlet::test {

// What the X server and the window manager say about a window.
struct WindowFacts {
    int width = 0;
    int height = 0;
    bool viewable = false;
    bool above = false;
    std::string normal_hints;
};

WindowFacts window_facts(unsigned long window);

// A close request as the window manager sends it for the close button (WM_DELETE_WINDOW).
void request_close(unsigned long window);

// The window the window manager names in _NET_ACTIVE_WINDOW (0 for none).
unsigned long active_window();

// A small top-level window of another client, shown by the window manager while the
// object lives.
class OtherWindow {
  public:
    OtherWindow();
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    unsigned long id() const { return m_window; }
    // Whether the window received a press of `keys` ("ctrl+shift+v", as xdotool names
    // them) within the time; other presses are passed over.
    bool received_key(const std::string& keys, int timeout_ms = 3000);

  private:
    _XDisplay* m_display;
    unsigned long m_window;
};

// Another client holding a key combination on the root window, as a desktop or a program
// holds its global shortcuts, while the object lives.
class HeldKeys {
  public:
    // `keys` as xdotool names them: "super+shift+v".
    explicit HeldKeys(const std::string& keys);
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

  private:
    _XDisplay* m_display;
    unsigned char m_keycode;
    unsigned int m_state;
};

} // namespace scrivlet::test
