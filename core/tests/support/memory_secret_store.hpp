#pragma once

#include "platform/secret_store.hpp"

#include <map>
#include <utility>

namespace scrivlet::test {

// Secrets in a map, for the vault's own tests; a status set here makes the calls fail.
class MemorySecretStore final : public platform::SecretStore {
  public:
    int read_status = platform::secret_status_ok;
    int write_status = platform::secret_status_ok;
    int writes = 0;

    platform::KeyringWords words() const override {
        return {"the memory store", "memory store", "code"};
    }

    platform::SecretLookup read(const std::string& service, const std::string& account) override {
        if (read_status != platform::secret_status_ok)
            return {read_status, {}};
        const auto found = m_items.find({service, account});
        if (found == m_items.end())
            return {platform::secret_status_not_found, {}};
        return {platform::secret_status_ok, found->second};
    }

    int write(const std::string& service, const std::string& account,
              const std::string& secret) override {
        ++writes;
        if (write_status == platform::secret_status_ok)
            m_items[{service, account}] = secret;
        return write_status;
    }

    // The vault's item, as the vault commands name it.
    const std::string* vault() const {
        const auto found = m_items.find({"com.scrivlet.desktop.credentials", "vault"});
        return found == m_items.end() ? nullptr : &found->second;
    }
    void set_vault(std::string document) {
        m_items[{"com.scrivlet.desktop.credentials", "vault"}] = std::move(document);
    }

  private:
    std::map<std::pair<std::string, std::string>, std::string> m_items;
};

} // namespace scrivlet::test
