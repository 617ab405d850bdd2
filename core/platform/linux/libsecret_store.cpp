#include "platform/linux/libsecret_store.hpp"

#include "common/glib_handle.hpp"

#include <algorithm>
#include <libsecret/secret.h>

namespace scrivlet::platform {
namespace {

// A locked keyring asks the user for its password; past this the call is given up, so that
// a prompt nobody answers cannot freeze the window.
constexpr guint deadline_seconds = 60;

using SecretPasswordPtr = std::unique_ptr<gchar, FreeWith<secret_password_free>>;

int failure_status(const GError* error) {
    return std::min(-1, -error->code);
}

// Runs one asynchronous libsecret call on a main context of its own until it finishes or
// its deadline cancels it. The caller's main loop does not run meanwhile.
class PrivateCall {
  public:
    PrivateCall() : m_context(g_main_context_new()), m_cancellable(g_cancellable_new()) {
        g_main_context_push_thread_default(m_context.get());
    }
    ~PrivateCall() { g_main_context_pop_thread_default(m_context.get()); }
    PrivateCall(const PrivateCall&) = delete;
    PrivateCall& operator=(const PrivateCall&) = delete;

    GCancellable* cancellable() const { return m_cancellable.get(); }

    // The callback for the call: keeps its result for finish().
    static void done(GObject*, GAsyncResult* result, gpointer self) {
        static_cast<PrivateCall*>(self)->m_result.reset(G_ASYNC_RESULT(g_object_ref(result)));
    }

    GAsyncResult* wait() {
        const GSourcePtr deadline(g_timeout_source_new_seconds(deadline_seconds));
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
    GMainContextPtr m_context;
    GObjectPtr<GCancellable> m_cancellable;
    GObjectPtr<GAsyncResult> m_result;
};

} // namespace

const SecretSchema& LibsecretStore::schema() {
    // Items are matched by their two attributes alone, whatever program stored them.
    static const SecretSchema item_schema = {"com.scrivlet.desktop.Credentials",
                                             SECRET_SCHEMA_DONT_MATCH_NAME,
                                             {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                              {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                              {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                             0,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr};
    return item_schema;
}

SecretLookup LibsecretStore::read(const std::string& service, const std::string& account) {
    PrivateCall call;
    secret_password_lookup(&schema(), call.cancellable(), &PrivateCall::done, &call, "service",
                           service.c_str(), "account", account.c_str(), nullptr);
    GError* raw_error = nullptr;
    const SecretPasswordPtr secret(secret_password_lookup_finish(call.wait(), &raw_error));
    const GErrorPtr error(raw_error);
    if (error)
        return {failure_status(error.get()), {}};
    if (!secret)
        return {secret_status_not_found, {}};
    return {secret_status_ok, secret.get()};
}

int LibsecretStore::write(const std::string& service, const std::string& account,
                          const std::string& secret) {
    PrivateCall call;
    secret_password_store(&schema(), SECRET_COLLECTION_DEFAULT, "Scrivlet credentials",
                          secret.c_str(), call.cancellable(), &PrivateCall::done, &call, "service",
                          service.c_str(), "account", account.c_str(), nullptr);
    GError* raw_error = nullptr;
    const bool stored = secret_password_store_finish(call.wait(), &raw_error);
    const GErrorPtr error(raw_error);
    if (error)
        return failure_status(error.get());
    return stored ? secret_status_ok : -1;
}

} // namespace scrivlet::platform
