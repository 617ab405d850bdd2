/*
 * Converts saved logins between JSON and Credential records. Reading uses nlohmann::json and
 * requires each of the six keys to be a string. Writing builds the compact text by hand in one
 * fixed key order, so full records and summaries share a layout, with summaries leaving out the
 * password. Parsing a vault document stops at the first record that fails.
 */
#include "vault/credential_json.hpp"

#include "common/utf8.hpp"

#include <nlohmann/json.hpp>

namespace scrivlet {
namespace {

using nlohmann::json;

// The key argument already carries the punctuation before the value, for example ",\"url\":".
void append_field(std::string& out, const char* key_and_colon, const std::string& value) {
    out += key_and_colon;
    append_json_string(out, value);
}

// Both records in their key order; only a full credential carries its password.
template <typename Record>
void append_record(std::string& out, const Record& record, const std::string* password) {
    append_field(out, "{\"id\":", record.id);
    append_field(out, ",\"label\":", record.label);
    append_field(out, ",\"url\":", record.url);
    append_field(out, ",\"username\":", record.username);
    // The password sits between username and updatedAt; a summary passes null and skips it.
    if (password)
        append_field(out, ",\"password\":", *password);
    append_field(out, ",\"updatedAt\":", record.updated_at);
    out += '}';
}

} // namespace

Result<Credential> credential_from_json(const json& value) {
    if (!value.is_object())
        return Failure{"expected a credential object"};
    Credential credential;
    // Keys are checked in this order, so with several bad keys the error names the first. For
    // example, a record missing both id and url reports id.
    for (auto [key, field] :
         {std::pair{"id", &credential.id}, std::pair{"label", &credential.label},
          std::pair{"url", &credential.url}, std::pair{"username", &credential.username},
          std::pair{"password", &credential.password},
          std::pair{"updatedAt", &credential.updated_at}}) {
        const auto found = value.find(key);
        if (found == value.end())
            return Failure{std::string("missing field `") + key + "`"};
        if (!found->is_string())
            return Failure{std::string("invalid type for field `") + key + "`, expected a string"};
        *field = found->get<std::string>();
    }
    return credential;
}

void append_credential_json(std::string& out, const Credential& credential) {
    append_record(out, credential, &credential.password);
}

void append_credential_json(std::string& out, const CredentialSummary& summary) {
    append_record(out, summary, nullptr);
}

std::string vault_document(const std::vector<Credential>& credentials) {
    std::string out = "[";
    for (std::size_t i = 0; i < credentials.size(); ++i) {
        if (i > 0)
            out += ',';
        append_credential_json(out, credentials[i]);
    }
    out += ']';
    return out;
}

Result<std::vector<Credential>> parse_vault_document(std::string_view document) {
    const json parsed = json::parse(document, nullptr, false);
    // A parse error yields a discarded value, which is not an array, so malformed text and a
    // non-array both give this failure.
    if (!parsed.is_array())
        return Failure{"not a JSON array"};
    std::vector<Credential> credentials;
    credentials.reserve(parsed.size());
    for (const json& item : parsed) {
        auto credential = credential_from_json(item);
        if (!credential)
            return credential.failure();
        credentials.push_back(std::move(credential).value());
    }
    return credentials;
}

} // namespace scrivlet
