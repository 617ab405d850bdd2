#pragma once

#include "common/glib_handle.hpp"

#include <chrono>
#include <gio/gio.h>

namespace scrivlet::platform {

// Runs one asynchronous GIO call on a main context of its own until it finishes or its
// deadline cancels it. The caller's main loop does not run meanwhile, so a call made from
// a command cannot re-enter the shell.
class PrivateCall {
  public:
    explicit PrivateCall(std::chrono::milliseconds deadline)
        : m_deadline(deadline), m_context(g_main_context_new()),
          m_cancellable(g_cancellable_new()) {
        g_main_context_push_thread_default(m_context.get());
    }
    ~PrivateCall() { g_main_context_pop_thread_default(m_context.get()); }
    PrivateCall(const PrivateCall&) = delete;
    PrivateCall& operator=(const PrivateCall&) = delete;

    GCancellable* cancellable() const { return m_cancellable.get(); }

    // The callback for the call: keeps its result for wait().
    static void done(GObject*, GAsyncResult* result, gpointer self) {
        static_cast<PrivateCall*>(self)->m_result.reset(G_ASYNC_RESULT(g_object_ref(result)));
    }

    // The call's result; past the deadline, that of the cancelled call.
    GAsyncResult* wait() {
        const GSourcePtr deadline(g_timeout_source_new(static_cast<guint>(m_deadline.count())));
        g_source_set_callback(
            deadline.get(),
            [](gpointer cancellable) {
                g_cancellable_cancel(G_CANCELLABLE(cancellable));
                return G_SOURCE_REMOVE;
            },
            m_cancellable.get(), nullptr);
        g_source_attach(deadline.get(), m_context.get());
        while (!m_result)
            g_main_context_iteration(m_context.get(), TRUE);
        g_source_destroy(deadline.get());
        return m_result.get();
    }

  private:
    std::chrono::milliseconds m_deadline;
    GMainContextPtr m_context;
    GObjectPtr<GCancellable> m_cancellable;
    GObjectPtr<GAsyncResult> m_result;
};

} // namespace scrivlet::platform
