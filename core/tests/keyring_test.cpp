// The credential commands through scrivlet-command against the real Secret Service of the
// private test session (scripts/with-desktop-session.sh); never against a user's keyring.
#include "platform/linux/libsecret_store.hpp"
#include "support/stub_desktop.hpp"
#include "vault/credential_json.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <nlohmann/json.hpp>

namespace scrivlet {
namespace {

using nlohmann::json;

// Reads the vault document straight from the keyring, bypassing the commands, by the same
// attributes they use. nullopt means no item exists. The secret is copied into a std::string and
// then released with secret_password_free.
std::optional<std::string> stored_vault() {
    gchar* secret = secret_password_lookup_sync(
        &platform::LibsecretStore::schema(), nullptr, nullptr, "service",
        "com.scrivlet.desktop.credentials", "account", "vault", nullptr);
    if (!secret)
        return std::nullopt;
    std::string text = secret;
    secret_password_free(secret);
    return text;
}

// Plants a document in the default collection under the same attributes, so a test can start from
// a vault the commands did not write. A failed ASSERT_TRUE ends only this helper, not the calling
// test.
void store_vault(const std::string& document) {
    ASSERT_TRUE(secret_password_store_sync(
        &platform::LibsecretStore::schema(), SECRET_COLLECTION_DEFAULT, "test", document.c_str(),
        nullptr, nullptr, "service", "com.scrivlet.desktop.credentials", "account", "vault",
        nullptr));
}

// Builds a credential as the commands accept it. password_bytes sets the password's length and is
// used to make the document large.
json credential(const std::string& id, std::size_t password_bytes = 8) {
    return {{"id", id},
            {"label", "Site " + id},
            {"url", ""},
            {"username", "me"},
            {"password", std::string(password_bytes, 'p')},
            {"updatedAt", "2024-05-01T00:00:00.000Z"}};
}

class Keyring : public testing::Test {
  protected:
    // Skips outside the private session so that a user's own keyring is never touched. Otherwise
    // it deletes the vault item, so each test starts with none.
    void SetUp() override {
        if (!std::getenv("SCRIVLET_SESSION_BUS"))
            GTEST_SKIP() << "runs only in the private session of scripts/with-desktop-session.sh";
        secret_password_clear_sync(&platform::LibsecretStore::schema(), nullptr, nullptr, "service",
                                   "com.scrivlet.desktop.credentials", "account", "vault", nullptr);
    }

    // The "-" argument makes the tool read the JSON arguments from standard input.
    test::Outcome run(const std::string& name, const json& args = json::object()) {
        return desktop.run({name, "-"}, args.dump());
    }

    test::StubDesktop desktop;
};

TEST_F(Keyring, FirstSaveCreatesTheItemAndDeletingTheLastLeavesAnEmptyArray) {
    EXPECT_EQ(run("credentials_list").out, "[]\n");
    EXPECT_EQ(run("credential_get", {{"id", "a"}}).err, "Credential was not found\n");
    EXPECT_FALSE(stored_vault());

    const auto saved = run("credential_save", {{"credential", credential("a")}});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The answer to a save leaves out the password, while the stored document checked next keeps
    // it.
    EXPECT_EQ(json::parse(saved.out), json({{"id", "a"},
                                            {"label", "Site a"},
                                            {"url", ""},
                                            {"username", "me"},
                                            {"updatedAt", "2024-05-01T00:00:00.000Z"}}));
    // The stored document is compact JSON with its keys in exactly this order.
    EXPECT_EQ(stored_vault(), R"([{"id":"a","label":"Site a","url":"","username":"me",)"
                              R"("password":"pppppppp","updatedAt":"2024-05-01T00:00:00.000Z"}])");
    EXPECT_EQ(json::parse(run("credential_get", {{"id", "a"}}).out), credential("a"));

    EXPECT_EQ(run("credential_delete", {{"id", "a"}}).out, "null\n");
    // Deleting the last credential keeps the item, which now holds an empty array.
    EXPECT_EQ(stored_vault(), "[]");
}

TEST_F(Keyring, VaultOfFiveHundredTakesReplacementsOnly) {
    json full = json::array();
    for (int i = 0; i < 500; ++i)
        full.push_back(credential("id-" + std::to_string(i)));
    store_vault(full.dump());
    // At 500 items a new id is refused. Saving an id that is already present still replaces it in
    // place: the count stays 500 and index 499 carries the new label.
    EXPECT_EQ(run("credential_save", {{"credential", credential("new")}}).err,
              "Credential vault has reached its 500-item limit\n");
    json replaced = credential("id-499");
    replaced["label"] = "Renamed";
    ASSERT_EQ(run("credential_save", {{"credential", replaced}}).status, 0);
    const json stored = json::parse(stored_vault().value());
    ASSERT_EQ(stored.size(), 500u);
    EXPECT_EQ(stored[499]["label"], "Renamed");
}

TEST_F(Keyring, UnparseableDocumentBlocksEveryCommandAndStays) {
    store_vault("{\"not\":\"an array\"}");
    // A document that parses but is not an array makes all four commands fail with status 1 and
    // the same message, and none of them overwrites it.
    for (const auto& [name, args] : std::vector<std::pair<std::string, json>>{
             {"credentials_list", json::object()},
             {"credential_get", {{"id", "a"}}},
             {"credential_save", {{"credential", credential("a")}}},
             {"credential_delete", {{"id", "a"}}}}) {
        const auto outcome = run(name, args);
        EXPECT_EQ(outcome.status, 1) << name;
        EXPECT_EQ(outcome.err, "Unable to read credentials from the system keyring\n") << name;
    }
    EXPECT_EQ(stored_vault(), "{\"not\":\"an array\"}");
}

TEST_F(Keyring, MillionByteLimitKeepsThePreviousDocument) {
    json many = json::array();
    // 33 credentials with 30,000-byte passwords come to just under a million bytes. A 34th would
    // pass the limit, so that save is refused and the stored text stays unchanged byte for byte.
    for (int i = 0; i < 33; ++i)
        many.push_back(credential("big-" + std::to_string(i), 30'000));
    store_vault(many.dump());
    const auto refused = run("credential_save", {{"credential", credential("big-33", 30'000)}});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Credential vault is too large\n");
    EXPECT_EQ(stored_vault(), many.dump());
}

} // namespace
} // namespace scrivlet
