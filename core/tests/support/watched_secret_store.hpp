#pragma once

#include "platform/secret_store.hpp"

namespace scrivlet::test {

// Another store seen through: it counts the writes, and a status set here makes the calls
// fail before they reach the store, as a keyring that refuses would.
class WatchedSecretStore final : public platform::SecretStore {
  public:
    explicit WatchedSecretStore(platform::SecretStore& store) : m_store(store) {}

    int read_status = platform::secret_status_ok;
    int write_status = platform::secret_status_ok;
    int writes = 0;

    platform::KeyringWords words() const override { return m_store.words(); }

    platform::SecretLookup read(const std::string& service, const std::string& account) override {
        if (read_status != platform::secret_status_ok)
            return {read_status, {}};
        return m_store.read(service, account);
    }

    int write(const std::string& service, const std::string& account,
              const std::string& secret) override {
        ++writes;
        if (write_status != platform::secret_status_ok)
            return write_status;
        return m_store.write(service, account, secret);
    }

  private:
    platform::SecretStore& m_store;
};

} // namespace scrivlet::test
