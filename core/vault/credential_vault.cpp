/*
 * Keeps every saved login in one secret-store item as a JSON array, with list, get, save and
 * delete built on top of it. Each operation reads and parses the whole vault first. Save and
 * delete change the vector in memory and then write the whole document back. The read and write
 * helpers turn store statuses into user-facing failures and log the status code to stderr first.
 */
#include "vault/credential_vault.hpp"

#include "common/utf8.hpp"
#include "store/limits.hpp"
#include "vault/credential_json.hpp"

#include <algorithm>
#include <iostream>

namespace scrivlet {
namespace {

constexpr const char* vault_service = "com.scrivlet.desktop.credentials";
constexpr const char* vault_account = "vault";
// max_document_bytes caps the serialized text on write; max_records caps adding a new id.
constexpr std::size_t max_document_bytes = 1'000'000;
constexpr std::size_t max_records = 500;

bool is_valid_id(const std::string& id) {
    return !id.empty() && id.size() <= max_id_bytes;
}

// All sizes are byte counts. The label must be at most 200 bytes and pass has_non_space, and the
// password must be non-empty and at most 32,768 bytes. The url, username and updated_at may be
// empty within their caps.
bool within_limits(const Credential& c) {
    return is_valid_id(c.id) && c.label.size() <= 200 && has_non_space(c.label) &&
           c.url.size() <= 2'048 && c.username.size() <= 512 && !c.password.empty() &&
           c.password.size() <= 32'768 && c.updated_at.size() <= 64;
}

CredentialSummary summary_of(const Credential& c) {
    return {c.id, c.label, c.url, c.username, c.updated_at};
}

// The stderr line written before a keyring failure is reported, as "read" or "write".
void print_keyring_failure(const platform::KeyringWords& words, std::string_view operation,
                           int status) {
    std::cerr << "Scrivlet " << words.noun << ' ' << operation << " failed with "
              << words.status_label << ' ' << status << '\n';
}

const Failure not_found{"Credential was not found"};
const Failure invalid_id{"Invalid credential"};

} // namespace

Result<std::vector<Credential>> read_credential_vault(platform::SecretStore& secrets) {
    const auto lookup = secrets.read(vault_service, vault_account);
    if (lookup.status == platform::secret_status_not_found)
        return std::vector<Credential>();
    if (lookup.status != platform::secret_status_ok) {
        print_keyring_failure(secrets.words(), "read", lookup.status);
        return Failure{"Unable to access credentials in " + std::string(secrets.words().place)};
    }
    // A document that is an array but holds one malformed record fails as a whole; no partial list
    // is returned.
    auto credentials = parse_vault_document(lookup.secret);
    if (!credentials)
        return Failure{"Unable to read credentials from " + std::string(secrets.words().place)};
    return credentials;
}

Result<void> write_credential_vault(platform::SecretStore& secrets,
                                    const std::vector<Credential>& credentials) {
    const std::string document = vault_document(credentials);
    // The limit applies to the compact text, so fewer than 500 records can still be refused when
    // their fields are large.
    if (document.size() > max_document_bytes)
        return Failure{"Credential vault is too large"};
    const int status = secrets.write(vault_service, vault_account, document);
    if (status != platform::secret_status_ok) {
        print_keyring_failure(secrets.words(), "write", status);
        return Failure{"Unable to save credentials in " + std::string(secrets.words().place)};
    }
    return {};
}

Result<std::vector<CredentialSummary>> credentials_list(platform::SecretStore& secrets) {
    auto credentials = read_credential_vault(secrets);
    if (!credentials)
        return credentials.failure();
    std::vector<CredentialSummary> summaries;
    summaries.reserve(credentials->size());
    for (const Credential& credential : credentials.value())
        summaries.push_back(summary_of(credential));
    return summaries;
}

Result<Credential> credential_get(platform::SecretStore& secrets, const std::string& id) {
    if (!is_valid_id(id))
        return invalid_id;
    auto credentials = read_credential_vault(secrets);
    if (!credentials)
        return credentials.failure();
    // Ids match by exact bytes, and the first match wins if the stored document holds duplicates.
    const auto found = std::ranges::find(credentials.value(), id, &Credential::id);
    if (found == credentials->end())
        return not_found;
    return std::move(*found);
}

Result<CredentialSummary> credential_save(platform::SecretStore& secrets,
                                          const Credential& credential) {
    if (!within_limits(credential))
        return Failure{"Credential is incomplete or too large"};
    auto credentials = read_credential_vault(secrets);
    if (!credentials)
        return credentials.failure();
    // An existing id is replaced in place and keeps its list position. A new id is appended only
    // while fewer than 500 records exist, so replacing still works in a full vault.
    if (const auto found = std::ranges::find(credentials.value(), credential.id, &Credential::id);
        found != credentials->end())
        *found = credential;
    else if (credentials->size() >= max_records)
        return Failure{"Credential vault has reached its 500-item limit"};
    else
        credentials->push_back(credential);
    if (const auto written = write_credential_vault(secrets, credentials.value()); !written)
        return written.failure();
    // The summary is built from the input credential, which is what was just stored.
    return summary_of(credential);
}

Result<void> credential_delete(platform::SecretStore& secrets, const std::string& id) {
    if (!is_valid_id(id))
        return invalid_id;
    auto credentials = read_credential_vault(secrets);
    if (!credentials)
        return credentials.failure();
    // erase_if returns the number of records removed, so zero means no record had that id. Every
    // record with the id is removed at once.
    if (std::erase_if(credentials.value(), [&](const Credential& c) { return c.id == id; }) == 0)
        return not_found;
    return write_credential_vault(secrets, credentials.value());
}

} // namespace scrivlet
