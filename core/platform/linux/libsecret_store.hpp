#pragma once

#include "platform/secret_store.hpp"

namespace scrivlet::platform {

// The Secret Service (gnome-keyring, KWallet…) through libsecret: one item per service and
// account attribute in the default collection.
class LibsecretStore final : public SecretStore {
  public:
    SecretLookup read(const std::string& service, const std::string& account) override;
    int write(const std::string& service, const std::string& account,
              const std::string& secret) override;
};

} // namespace scrivlet::platform
