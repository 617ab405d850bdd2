#pragma once

#include "common/result.hpp"
#include "platform/secret_store.hpp"
#include "vault/credential.hpp"

#include <string>
#include <vector>

namespace scrivlet {

// The vault lives in one keyring item as a JSON array; a missing item is an empty vault.
// Every write starts with a successful read, so a document that cannot be read is never
// overwritten.
Result<std::vector<Credential>> read_credential_vault(platform::SecretStore& secrets);
Result<void> write_credential_vault(platform::SecretStore& secrets,
                                    const std::vector<Credential>& credentials);

// In vault order, which is the order the logins were first saved in: the panel lists them so
// inside the shell as it does from the page's own storage.
Result<std::vector<CredentialSummary>> credentials_list(platform::SecretStore& secrets);
Result<Credential> credential_get(platform::SecretStore& secrets, const std::string& id);
Result<CredentialSummary> credential_save(platform::SecretStore& secrets,
                                          const Credential& credential);
Result<void> credential_delete(platform::SecretStore& secrets, const std::string& id);

} // namespace scrivlet
