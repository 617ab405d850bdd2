#pragma once

#include <glib-object.h>
#include <memory>

namespace scrivlet {

// Owning pointers for GLib values, each freed by its own function.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T* pointer) const { Free(pointer); }
};

template <typename T> using GObjectPtr = std::unique_ptr<T, FreeWith<g_object_unref>>;
using GBytesPtr = std::unique_ptr<GBytes, FreeWith<g_bytes_unref>>;
using GCharPtr = std::unique_ptr<gchar, FreeWith<g_free>>;
using GErrorPtr = std::unique_ptr<GError, FreeWith<g_error_free>>;
using GMainContextPtr = std::unique_ptr<GMainContext, FreeWith<g_main_context_unref>>;
using GSourcePtr = std::unique_ptr<GSource, FreeWith<g_source_unref>>;

// A signal handler connected for the life of its owner.
class SignalConnection {
  public:
    template <typename Callback>
    SignalConnection(gpointer instance, const char* signal, Callback callback, gpointer data)
        : m_instance(instance),
          m_id(g_signal_connect(instance, signal, G_CALLBACK(callback), data)) {}
    ~SignalConnection() { disconnect(); }
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;

    // For owners that destroy the instance before their members go.
    void disconnect() {
        if (m_id != 0)
            g_signal_handler_disconnect(m_instance, m_id);
        m_id = 0;
    }

  private:
    gpointer m_instance = nullptr;
    gulong m_id = 0;
};

} // namespace scrivlet
