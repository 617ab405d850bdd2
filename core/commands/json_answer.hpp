/*
 * Turns a command's Result into the JSON text the page receives. The append_json overloads each
 * write one answer type into a growing string, and the vector overload calls the overload of its
 * element type. json_answer passes a failure through, writes `null` for a void result, and
 * otherwise appends the value.
 */
#pragma once

#include "common/result.hpp"
#include "common/utf8.hpp"
#include "store/clip_json.hpp"
#include "store/image_store.hpp"
#include "vault/credential_json.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace scrivlet {

// Each value a command answers, appended as JSON text.
inline void append_json(std::string& out, const std::string& text) {
    append_json_string(out, text);
}
inline void append_json(std::string& out, const Clip& clip) {
    append_clip_json(out, clip);
}

inline void append_json(std::string& out, const Credential& credential) {
    append_credential_json(out, credential);
}
inline void append_json(std::string& out, const CredentialSummary& summary) {
    append_credential_json(out, summary);
}

// Width and height are written as bare numbers by std::to_string; only the fingerprint goes
// through the string escaper.
inline void append_json(std::string& out, const ClipboardImageInfo& info) {
    out += "{\"fingerprint\":";
    append_json_string(out, info.fingerprint);
    out += ",\"width\":" + std::to_string(info.width) +
           ",\"height\":" + std::to_string(info.height) + '}';
}

// A comma goes before each element but the first: three clips give [a,b,c], and an empty vector
// gives [].
template <typename T> void append_json(std::string& out, const std::vector<T>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        append_json(out, items[i]);
    }
    out += ']';
}

// A command's result as the JSON text the page receives: `null` when it has no value, its
// failure unchanged.
template <typename Out> Result<std::string> json_answer(const Result<Out>& result) {
    if (!result)
        return result.failure();
    std::string out;
    // if constexpr keeps result.value() out of the Result<void> case, where there is no value to
    // append.
    if constexpr (std::is_void_v<Out>)
        out = "null";
    else
        append_json(out, result.value());
    return out;
}

} // namespace scrivlet
