/*
 * Converts clip records between nlohmann JSON values and the Clip struct, in both directions.
 * Reading goes through FieldReader: clip_from_json asks it for each key in turn with the type it
 * expects, and after the first missing or mistyped key every later lookup is skipped, so the
 * caller gets that first problem alone. Writing builds the text by hand with append_json_string
 * rather than through a json value, in a fixed key order, with null for absent optional values.
 * tags_json reuses the same array writer, so the column and the record spell tags alike.
 */
#include "store/clip_json.hpp"

#include "common/utf8.hpp"

#include <limits>
#include <nlohmann/json.hpp>

namespace scrivlet {
namespace {

using nlohmann::json;

// Pulls the fields out of the object one by one; the first problem is kept.
class FieldReader {
  public:
    // Keeps only a reference, so the reader must not outlive the json object it was built on.
    explicit FieldReader(const json& object) : m_object(object) {}

    const std::optional<std::string>& problem() const { return m_problem; }

    // On a missing key or wrong type `out` keeps what it held; clip_from_json then answers the
    // failure instead of the clip, so no half-read clip is handed on.
    void required(const char* key, std::string& out) {
        if (const json* value = find(key, true);
            value && expect(value->is_string(), key, "a string"))
            out = value->get<std::string>();
    }

    void required(const char* key, bool& out) {
        if (const json* value = find(key, true);
            value && expect(value->is_boolean(), key, "a boolean"))
            out = value->get<bool>();
    }

    void required(const char* key, std::int64_t& out) {
        const json* value = find(key, true);
        if (!value)
            return;
        // Integers stored as unsigned are checked against the signed maximum: 9223372036854775807
        // passes, 9223372036854775808 is refused instead of wrapping to a negative count. Floats
        // such as 3.0 are refused, and negative integers pass as signed.
        const bool fits = value->is_number_integer() &&
                          (value->is_number_unsigned()
                               ? value->get<std::uint64_t>() <=
                                     std::uint64_t(std::numeric_limits<std::int64_t>::max())
                               : true);
        if (expect(fits, key, "a 64-bit integer"))
            out = value->get<std::int64_t>();
    }

    // `out` is cleared only once the value is known to be an array; a non-string item stops the
    // loop with the items before it already pushed, which does not matter since the problem
    // discards the clip.
    void required(const char* key, std::vector<std::string>& out) {
        const json* value = find(key, true);
        if (!value || !expect(value->is_array(), key, "an array of strings"))
            return;
        out.clear();
        out.reserve(value->size());
        for (const json& item : *value) {
            if (!expect(item.is_string(), key, "an array of strings"))
                return;
            out.push_back(item.get<std::string>());
        }
    }

    // A missing key and an explicit null both leave `out` unset; only a present value of another
    // type, such as 5, is a problem.
    void optional(const char* key, std::optional<std::string>& out) {
        if (const json* value = find(key, false);
            value && !value->is_null() && expect(value->is_string(), key, "a string or null"))
            out = value->get<std::string>();
    }

    void optional(const char* key, std::optional<bool>& out) {
        if (const json* value = find(key, false);
            value && !value->is_null() && expect(value->is_boolean(), key, "a boolean or null"))
            out = value->get<bool>();
    }

  private:
    // Once a problem is held this answers null for every key, so each later reader returns at once
    // and the first message is the one reported. A missing optional key answers null without a
    // problem.
    const json* find(const char* key, bool required) {
        if (m_problem)
            return nullptr;
        const auto it = m_object.find(key);
        if (it != m_object.end())
            return &*it;
        if (required)
            m_problem = std::string("missing field `") + key + "`";
        return nullptr;
    }

    // Reached only while no problem is held, since find answers null first and the array loop
    // returns on its first failure, so no earlier message is ever overwritten.
    bool expect(bool holds, const char* key, const char* expected) {
        if (!holds)
            m_problem = std::string("invalid type for field `") + key + "`, expected " + expected;
        return holds;
    }

    const json& m_object;
    std::optional<std::string> m_problem;
};

void append_optional(std::string& out, const std::optional<std::string>& text) {
    if (text)
        append_json_string(out, *text);
    else
        out += "null";
}

void append_tags(std::string& out, const std::vector<std::string>& tags) {
    out += '[';
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (i > 0)
            out += ',';
        append_json_string(out, tags[i]);
    }
    out += ']';
}

const char* boolean(bool value) {
    return value ? "true" : "false";
}

} // namespace

// A non-object such as an array is refused before any field is read. The keys are read in the
// order append_clip_json writes them, and that order decides which problem is reported when
// several keys are wrong.
Result<Clip> clip_from_json(const json& value) {
    if (!value.is_object())
        return Failure{"expected a clip object"};
    Clip clip;
    FieldReader fields(value);
    fields.required("id", clip.id);
    fields.required("title", clip.title);
    fields.required("rawContent", clip.raw_content);
    fields.required("normalizedContent", clip.normalized_content);
    fields.required("contentType", clip.content_type);
    fields.optional("sourceApplication", clip.source_application);
    fields.required("createdAt", clip.created_at);
    fields.required("updatedAt", clip.updated_at);
    fields.required("lastCopiedAt", clip.last_copied_at);
    fields.required("copyCount", clip.copy_count);
    fields.required("isFavorite", clip.is_favorite);
    fields.required("isSensitive", clip.is_sensitive);
    fields.optional("expiresAt", clip.expires_at);
    fields.required("tags", clip.tags);
    fields.optional("detectedLanguage", clip.detected_language);
    fields.optional("imagePath", clip.image_path);
    fields.optional("ocrText", clip.ocr_text);
    fields.optional("deletedAt", clip.deleted_at);
    fields.optional("isSnippet", clip.is_snippet);
    fields.optional("color", clip.color);
    // Every reader has run by now; any problem discards the whole clip.
    if (fields.problem())
        return Failure{*fields.problem()};
    return clip;
}

std::string tags_json(const std::vector<std::string>& tags) {
    std::string out;
    append_tags(out, tags);
    return out;
}

void append_clip_json(std::string& out, const Clip& clip) {
    out += "{\"id\":";
    append_json_string(out, clip.id);
    out += ",\"title\":";
    append_json_string(out, clip.title);
    out += ",\"rawContent\":";
    append_json_string(out, clip.raw_content);
    out += ",\"normalizedContent\":";
    append_json_string(out, clip.normalized_content);
    out += ",\"contentType\":";
    append_json_string(out, clip.content_type);
    out += ",\"sourceApplication\":";
    append_optional(out, clip.source_application);
    out += ",\"createdAt\":";
    append_json_string(out, clip.created_at);
    out += ",\"updatedAt\":";
    append_json_string(out, clip.updated_at);
    out += ",\"lastCopiedAt\":";
    append_json_string(out, clip.last_copied_at);
    out += ",\"copyCount\":";
    out += std::to_string(clip.copy_count);
    out += ",\"isFavorite\":";
    out += boolean(clip.is_favorite);
    out += ",\"isSensitive\":";
    out += boolean(clip.is_sensitive);
    out += ",\"expiresAt\":";
    append_optional(out, clip.expires_at);
    out += ",\"tags\":";
    append_tags(out, clip.tags);
    out += ",\"detectedLanguage\":";
    append_optional(out, clip.detected_language);
    out += ",\"imagePath\":";
    append_optional(out, clip.image_path);
    out += ",\"ocrText\":";
    append_optional(out, clip.ocr_text);
    out += ",\"deletedAt\":";
    append_optional(out, clip.deleted_at);
    out += ",\"isSnippet\":";
    // is_snippet is optional in the struct: an unset value goes out as null, not false.
    out += clip.is_snippet ? boolean(*clip.is_snippet) : "null";
    // Only notes have a colour: the key is left out rather than sent as null with every clip.
    if (clip.color) {
        out += ",\"color\":";
        append_json_string(out, *clip.color);
    }
    out += '}';
}

} // namespace scrivlet
