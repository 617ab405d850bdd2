#pragma once

#include "platform/paste_keystroke.hpp"
#include "shell/clipboard.hpp"

#include <chrono>
#include <functional>
#include <gtk/gtk.h>

namespace scrivlet {

// Pastes the clipboard into the window the focus went back to after a copy: waits until
// that window really has the focus (a second at most), then types its paste keystroke.
class PasteIntoPrevious {
  public:
    using Done = std::function<void(bool pasted)>;

    PasteIntoPrevious(platform::PasteKeystroke& keystroke, Clipboard& clipboard)
        : m_keystroke(keystroke), m_clipboard(clipboard) {}
    ~PasteIntoPrevious();
    PasteIntoPrevious(const PasteIntoPrevious&) = delete;
    PasteIntoPrevious& operator=(const PasteIntoPrevious&) = delete;

    // Answers false, leaving the text on the clipboard, when no keystroke could be sent: no
    // window to paste into, no way to type, or the focus never arrived. A paste still
    // waiting is given up when another is asked for.
    void paste_into(unsigned long window, Done done);

  private:
    static gboolean on_poll(gpointer self);
    void settle(bool pasted);
    void send();

    platform::PasteKeystroke& m_keystroke;
    Clipboard& m_clipboard;
    unsigned long m_window = 0;
    Done m_done;
    std::chrono::steady_clock::time_point m_deadline;
    guint m_poll = 0;
    // Counts the pastes asked for, so that a late clipboard read settles only its own.
    unsigned m_asked = 0;
};

} // namespace scrivlet
