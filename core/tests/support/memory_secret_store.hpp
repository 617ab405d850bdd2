/*
 * Keeps secrets in a map keyed by the pair of service and account. A pair never written reads as
 * not found with an empty secret. A write replaces any earlier secret under the same pair and
 * always reports success.
 */
#pragma once

#include "platform/secret_store.hpp"

#include <map>
#include <utility>

namespace scrivlet::test {

// Secrets in a map, for tests that need a keyring but not the system's.
class MemorySecretStore final : public platform::SecretStore {
  public:
    platform::KeyringWords words() const override {
        return {"the memory store", "memory store", "code"};
    }

    platform::SecretLookup read(const std::string& service, const std::string& account) override {
        const auto found = m_items.find({service, account});
        if (found == m_items.end())
            return {platform::secret_status_not_found, {}};
        return {platform::secret_status_ok, found->second};
    }

    int write(const std::string& service, const std::string& account,
              const std::string& secret) override {
        m_items[{service, account}] = secret;
        return platform::secret_status_ok;
    }

  private:
    // The map lives only as long as the store, so each test starts with no secrets.
    std::map<std::pair<std::string, std::string>, std::string> m_items;
};

} // namespace scrivlet::test
