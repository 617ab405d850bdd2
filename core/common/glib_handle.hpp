#pragma once

#include <glib-object.h>
#include <memory>

namespace scrivlet {

// Owning pointers for GLib values, each freed by its own function.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T* pointer) const { Free(pointer); }
};

template <typename T> using GObjectPtr = std::unique_ptr<T, FreeWith<g_object_unref>>;
using GCharPtr = std::unique_ptr<gchar, FreeWith<g_free>>;
using GErrorPtr = std::unique_ptr<GError, FreeWith<g_error_free>>;
using GMainContextPtr = std::unique_ptr<GMainContext, FreeWith<g_main_context_unref>>;
using GSourcePtr = std::unique_ptr<GSource, FreeWith<g_source_unref>>;

} // namespace scrivlet
