#include "support/memory_secret_store.hpp"
#include "vault/credential_json.hpp"
#include "vault/credential_vault.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace scrivlet {
namespace {

using nlohmann::json;

Credential login(std::string id, std::string updated_at = "2024-05-01T09:30:00.000Z") {
    return {std::move(id),    "Dev app", "https://example.com",
            "me@example.com", "s3cret",  std::move(updated_at)};
}

std::vector<std::string> listed_ids(platform::SecretStore& secrets) {
    std::vector<std::string> ids;
    const auto summaries = credentials_list(secrets);
    for (const auto& summary : summaries.value())
        ids.push_back(summary.id);
    return ids;
}

class CredentialVault : public testing::Test {
  protected:
    test::MemorySecretStore secrets;
};

TEST_F(CredentialVault, MissingItemIsAnEmptyVaultAndTheFirstSaveCreatesIt) {
    EXPECT_TRUE(credentials_list(secrets).value().empty());
    EXPECT_EQ(credential_get(secrets, "a").error(), "Credential was not found");
    EXPECT_EQ(secrets.writes, 0);

    const auto saved = credential_save(secrets, login("a"));
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->label, "Dev app");
    ASSERT_NE(secrets.vault(), nullptr);
    EXPECT_EQ(
        *secrets.vault(),
        R"([{"id":"a","label":"Dev app","url":"https://example.com",)"
        R"("username":"me@example.com","password":"s3cret","updatedAt":"2024-05-01T09:30:00.000Z"}])");
    EXPECT_EQ(credential_get(secrets, "a").value().password, "s3cret");
}

TEST_F(CredentialVault, SaveChecksEveryLimitBeforeReading) {
    struct Case {
        const char* what;
        void (*change)(Credential&);
        bool accepted;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"empty url, username and time",
              [](Credential& x) { x.url = x.username = x.updated_at = ""; }, true},
             {"longest fields",
              [](Credential& x) {
                  x.id = std::string(128, 'i'), x.label = std::string(200, 'l');
                  x.url = std::string(2'048, 'u'), x.username = std::string(512, 'n');
                  x.password = std::string(32'768, 'p'), x.updated_at = std::string(64, 't');
              },
              true},
             {"password of blanks", [](Credential& x) { x.password = "   "; }, true},
             {"empty id", [](Credential& x) { x.id = ""; }, false},
             {"long id", [](Credential& x) { x.id = std::string(129, 'i'); }, false},
             {"blank label", [](Credential& x) { x.label = " \t\xE3\x80\x80"; }, false},
             {"long label", [](Credential& x) { x.label = std::string(201, 'l'); }, false},
             {"long url", [](Credential& x) { x.url = std::string(2'049, 'u'); }, false},
             {"long username", [](Credential& x) { x.username = std::string(513, 'n'); }, false},
             {"empty password", [](Credential& x) { x.password = ""; }, false},
             {"long password", [](Credential& x) { x.password = std::string(32'769, 'p'); }, false},
             {"long time", [](Credential& x) { x.updated_at = std::string(65, 't'); }, false},
         }) {
        Credential credential = login("c");
        c.change(credential);
        secrets.read_status = -1; // a refused record must not even reach the keyring
        const auto saved = credential_save(secrets, credential);
        secrets.read_status = platform::secret_status_ok;
        EXPECT_EQ(saved.error(), c.accepted ? "Unable to access credentials in the memory store"
                                            : "Credential is incomplete or too large")
            << c.what;
        if (c.accepted) {
            EXPECT_TRUE(credential_save(secrets, credential)) << c.what;
        }
    }
}

// The order they were first saved in, whatever their update times: as the page's own storage.
TEST_F(CredentialVault, ListsInSavedOrderWithoutPasswords) {
    for (const auto& [id, time] : std::initializer_list<std::pair<const char*, const char*>>{
             {"b", "2024-05-02T00:00:00.000Z"},
             {"a", "2024-05-01T00:00:00.000Z"},
             {"c", "2024-05-03T00:00:00.000Z"},
             {"a", "2024-05-09T00:00:00.000Z"}})
        ASSERT_TRUE(credential_save(secrets, login(id, time)));
    EXPECT_EQ(listed_ids(secrets), (std::vector<std::string>{"b", "a", "c"}));

    std::string text;
    append_credential_json(text, credentials_list(secrets).value().front());
    const json summary = json::parse(text);
    EXPECT_FALSE(summary.contains("password"));
    EXPECT_EQ(summary.size(), 5u);
}

TEST_F(CredentialVault, SavingAnExistingIdReplacesItInPlaceEvenWhenFull) {
    std::vector<Credential> full;
    for (int i = 0; i < 500; ++i)
        full.push_back(login("id-" + std::to_string(i)));
    secrets.set_vault(vault_document(full));

    Credential changed = login("id-7");
    changed.password = "rotated";
    ASSERT_TRUE(credential_save(secrets, changed));
    const auto stored = read_credential_vault(secrets).value();
    ASSERT_EQ(stored.size(), 500u);
    EXPECT_EQ(stored[7].password, "rotated");

    const std::string before = *secrets.vault();
    EXPECT_EQ(credential_save(secrets, login("new")).error(),
              "Credential vault has reached its 500-item limit");
    EXPECT_EQ(*secrets.vault(), before);
}

TEST_F(CredentialVault, DeleteRemovesEveryRecordOfTheIdOrWritesNothing) {
    ASSERT_TRUE(credential_save(secrets, login("only")));
    const int writes = secrets.writes;
    EXPECT_EQ(credential_delete(secrets, "other").error(), "Credential was not found");
    EXPECT_EQ(secrets.writes, writes);
    ASSERT_TRUE(credential_delete(secrets, "only"));
    EXPECT_EQ(*secrets.vault(), "[]");

    for (const std::string& bad : {std::string(), std::string(129, 'x')}) {
        EXPECT_EQ(credential_get(secrets, bad).error(), "Invalid credential");
        EXPECT_EQ(credential_delete(secrets, bad).error(), "Invalid credential");
    }
}

TEST_F(CredentialVault, NeverWritesAVaultOverTheMillionByteLimit) {
    std::vector<Credential> many;
    for (int i = 0; i < 33; ++i) {
        many.push_back(login("big-" + std::to_string(i)));
        many.back().password = std::string(30'000, 'p');
    }
    secrets.set_vault(vault_document(many));
    Credential one_more = login("big-33");
    one_more.password = std::string(30'000, 'p');
    const int writes = secrets.writes;
    EXPECT_EQ(credential_save(secrets, one_more).error(), "Credential vault is too large");
    EXPECT_EQ(secrets.writes, writes) << "the keyring is not touched";
    EXPECT_EQ(read_credential_vault(secrets).value().size(), 33u);
}

// A document the vault cannot read blocks every command and is never replaced.
TEST_F(CredentialVault, UnreadableDocumentBlocksEveryCommand) {
    for (const std::string document :
         {"not json", "{}", "[1]", R"([{"id":"a"}])", "[]]",
          R"([{"id":1,"label":"x","url":"","username":"","password":"p","updatedAt":""}])"}) {
        secrets.set_vault(document);
        const std::string message = "Unable to read credentials from the memory store";
        EXPECT_EQ(credentials_list(secrets).error(), message) << document;
        EXPECT_EQ(credential_get(secrets, "a").error(), message);
        EXPECT_EQ(credential_save(secrets, login("a")).error(), message);
        EXPECT_EQ(credential_delete(secrets, "a").error(), message);
        EXPECT_EQ(*secrets.vault(), document);
    }
    EXPECT_EQ(secrets.writes, 0);
}

TEST_F(CredentialVault, KeyringFailuresPrintTheirStatus) {
    secrets.read_status = -2;
    testing::internal::CaptureStderr();
    EXPECT_EQ(credentials_list(secrets).error(),
              "Unable to access credentials in the memory store");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Scrivlet memory store read failed with code -2\n");

    secrets.read_status = platform::secret_status_ok;
    secrets.write_status = -25293;
    testing::internal::CaptureStderr();
    EXPECT_EQ(credential_save(secrets, login("a")).error(),
              "Unable to save credentials in the memory store");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Scrivlet memory store write failed with code -25293\n");
    EXPECT_EQ(secrets.vault(), nullptr);
}

} // namespace
} // namespace scrivlet
