/*
 * Carries out one paste at a time. paste_into stores the target window and callback, then sends at
 * once if that window already has the focus, or polls every 5 ms until it does or the second runs
 * out. send types the window's paste keystroke, first copying the clipboard text to the primary
 * selection when Shift+Insert is used. settle removes any poll and hands the result to the stored
 * callback at most once, and m_asked ties an asynchronous clipboard read to the request that
 * started it.
 */
#include "shell/paste_into_previous.hpp"

#include <utility>

namespace scrivlet {
namespace {

constexpr auto focus_wait = std::chrono::seconds(1);
constexpr guint poll_ms = 5;

} // namespace

PasteIntoPrevious::~PasteIntoPrevious() {
    if (m_poll != 0)
        g_source_remove(m_poll);
}

void PasteIntoPrevious::paste_into(unsigned long window, Done done) {
    // Bumped first, so a clipboard read still pending for an earlier request sees a different
    // count and does nothing.
    ++m_asked;
    if (m_done)
        settle(false);
    if (window == 0 || !m_keystroke.available())
        return done(false);
    m_window = window;
    m_done = std::move(done);
    m_deadline = std::chrono::steady_clock::now() + focus_wait;
    if (m_keystroke.has_focus(window))
        return send();
    m_poll = g_timeout_add(poll_ms, &on_poll, this);
}

gboolean PasteIntoPrevious::on_poll(gpointer self) {
    auto& paste = *static_cast<PasteIntoPrevious*>(self);
    if (paste.m_keystroke.has_focus(paste.m_window)) {
        paste.m_poll = 0;
        paste.send();
        return G_SOURCE_REMOVE;
    }
    if (std::chrono::steady_clock::now() < paste.m_deadline)
        return G_SOURCE_CONTINUE;
    paste.m_poll = 0;
    paste.settle(false);
    return G_SOURCE_REMOVE;
}

void PasteIntoPrevious::settle(bool pasted) {
    if (m_poll != 0)
        g_source_remove(m_poll);
    m_poll = 0;
    if (auto done = std::exchange(m_done, nullptr))
        done(pasted);
}

void PasteIntoPrevious::send() {
    const platform::PasteKeys keys = m_keystroke.keys_for(m_window);
    if (keys != platform::PasteKeys::shift_insert_primary)
        return settle(m_keystroke.send(keys));
    // The text goes to the primary selection first, which is what these terminals paste.
    m_clipboard.read_text([this, keys, asked = m_asked](Result<SharedText> text) {
        if (asked != m_asked)
            return;
        if (!text || text.value()->empty())
            return settle(false);
        m_clipboard.write_primary_text(*text.value());
        settle(m_keystroke.send(keys));
    });
}

} // namespace scrivlet
