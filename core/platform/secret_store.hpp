#pragma once

#include <string>
#include <string_view>

namespace scrivlet::platform {

// Status numbers as the diagnostic lines print them.
inline constexpr int secret_status_ok = 0;
inline constexpr int secret_status_not_found = -25300;

struct SecretLookup {
    // secret_status_ok, secret_status_not_found, or another negative number on failure.
    int status = secret_status_ok;
    std::string secret;
};

// How the vault's messages name a keyring: "Unable to save credentials in " + place, and
// the line "Scrivlet " + noun + " read failed with " + status_label + " -2". A macOS store
// answers {"macOS Keychain", "Keychain", "OSStatus"}.
struct KeyringWords {
    std::string_view place;
    std::string_view noun;
    std::string_view status_label;
};

// One secret text per service and account name, kept by the platform's keyring.
class SecretStore {
  public:
    virtual ~SecretStore() = default;

    virtual KeyringWords words() const = 0;

    virtual SecretLookup read(const std::string& service, const std::string& account) = 0;

    // Creates the item or replaces its secret; answers the status.
    virtual int write(const std::string& service, const std::string& account,
                      const std::string& secret) = 0;
};

} // namespace scrivlet::platform
