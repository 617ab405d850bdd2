/*
 * Reads and stores one password per service and account in the Secret Service through libsecret,
 * blocking the caller until the answer comes. Each method starts libsecret's asynchronous call on
 * a PrivateCall, whose wait() runs a private main context until the callback hands over a result
 * or the 60-second deadline cancels the call. The matching finish function then turns that result
 * into a status: a GError becomes a negative code through failure_status, and success becomes
 * secret_status_ok.
 */
#include "platform/linux/libsecret_store.hpp"

#include "common/glib_handle.hpp"
#include "platform/linux/private_call.hpp"

#include <algorithm>
#include <libsecret/secret.h>

namespace scrivlet::platform {
namespace {

// A locked keyring asks the user for its password; past this the call is given up, so that
// a prompt nobody answers cannot freeze the window.
constexpr std::chrono::seconds deadline{60};

using SecretPasswordPtr = std::unique_ptr<gchar, FreeWith<secret_password_free>>;

// Always negative: an error code of 3 gives -3, while a code of 0 or below gives -1, so a failure
// never reads as a success.
int failure_status(const GError* error) {
    return std::min(-1, -error->code);
}

} // namespace

// A function-local static is built once and lives until exit, so every &schema() handed to
// libsecret stays valid.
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
    PrivateCall call(deadline);
    // The attributes go as name and value pairs ended by nullptr; their C strings outlive the call
    // because wait() blocks until it finishes.
    secret_password_lookup(&schema(), call.cancellable(), &PrivateCall::done, &call, "service",
                           service.c_str(), "account", account.c_str(), nullptr);
    GError* raw_error = nullptr;
    // After the deadline, wait() returns the cancelled call's result, so a timeout comes back here
    // as an error.
    const SecretPasswordPtr secret(secret_password_lookup_finish(call.wait(), &raw_error));
    const GErrorPtr error(raw_error);
    if (error)
        return {failure_status(error.get()), {}};
    // Neither an error nor a password means that no item matches.
    if (!secret)
        return {secret_status_not_found, {}};
    return {secret_status_ok, secret.get()};
}

int LibsecretStore::write(const std::string& service, const std::string& account,
                          const std::string& secret) {
    PrivateCall call(deadline);
    secret_password_store(&schema(), SECRET_COLLECTION_DEFAULT, "Scrivlet credentials",
                          secret.c_str(), call.cancellable(), &PrivateCall::done, &call, "service",
                          service.c_str(), "account", account.c_str(), nullptr);
    GError* raw_error = nullptr;
    const bool stored = secret_password_store_finish(call.wait(), &raw_error);
    const GErrorPtr error(raw_error);
    if (error)
        return failure_status(error.get());
    // A refusal that sets no GError still reports a failure.
    return stored ? secret_status_ok : -1;
}

} // namespace scrivlet::platform
