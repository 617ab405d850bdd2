#pragma once

#include <string>

namespace scrivlet {

// One saved login; field order is the order of the JSON keys.
struct Credential {
    std::string id;
    std::string label;
    std::string url;
    std::string username;
    std::string password;
    std::string updated_at;
};

// What lists show of a login: everything but the password.
struct CredentialSummary {
    std::string id;
    std::string label;
    std::string url;
    std::string username;
    std::string updated_at;
};

} // namespace scrivlet
