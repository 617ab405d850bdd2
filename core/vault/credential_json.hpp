#pragma once

#include "common/result.hpp"
#include "vault/credential.hpp"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace scrivlet {

// Reads an object with the six text keys; other keys are ignored. The error names the key.
Result<Credential> credential_from_json(const nlohmann::json& value);

void append_credential_json(std::string& out, const Credential& credential);
void append_credential_json(std::string& out, const CredentialSummary& summary);

// The vault document: a compact JSON array of complete records.
std::string vault_document(const std::vector<Credential>& credentials);
// Nullopt-like failure when the text is not such an array.
Result<std::vector<Credential>> parse_vault_document(std::string_view document);

} // namespace scrivlet
