#pragma once

#include <string>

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

} // namespace scrivlet::test
