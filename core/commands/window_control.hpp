#pragma once

namespace scrivlet {

// The operations the window commands need from window `main`, so that the commands stay
// free of the toolkit. Each answers whether it worked.
class WindowControl {
  public:
    virtual ~WindowControl() = default;

    virtual bool resize(int width, int height) = 0;
    virtual bool set_always_on_top(bool on_top) = 0;
    virtual void show_and_focus() = 0;
    virtual bool hide() = 0;
    // Hands the focus back to the window that was active before ours was shown.
    virtual bool hide_application() = 0;
    virtual bool is_visible() const = 0;
    // Whether closing the window leaves Scrivlet running in the tray, or quits it.
    virtual void set_minimize_to_tray(bool enabled) = 0;
};

} // namespace scrivlet
