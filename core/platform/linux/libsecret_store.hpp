#pragma once

#include "platform/secret_store.hpp"

#include <libsecret/secret.h>

namespace scrivlet::platform {

// The Secret Service (gnome-keyring, KWallet…) through libsecret: one item per service and
// account attribute in the default collection.
class LibsecretStore final : public SecretStore {
  public:
    // The items' schema: the attributes service and account. libsecret tags a stored item
    // with the schema's name, and a store replaces only an item with the same tags.
    static const SecretSchema& schema();

    KeyringWords words() const override { return {"the system keyring", "keyring", "status"}; }
    SecretLookup read(const std::string& service, const std::string& account) override;
    int write(const std::string& service, const std::string& account,
              const std::string& secret) override;
};

} // namespace scrivlet::platform
