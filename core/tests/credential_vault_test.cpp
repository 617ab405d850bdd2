// The vault over both secret stores it meets: a map in memory, and the real Secret Service
// of the private test session (scripts/with-desktop-session.sh), never a user's keyring.
#include "platform/linux/libsecret_store.hpp"
#include "support/memory_secret_store.hpp"
#include "support/stub_desktop.hpp"
#include "support/watched_secret_store.hpp"
#include "vault/credential_json.hpp"
#include "vault/credential_vault.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace scrivlet {
namespace {

using nlohmann::json;

// The service and account pair of the single keyring item that holds the whole vault as one JSON
// document. The tests read back through this pair after saving through the vault, so they pass
// only while it matches the pair the vault writes under.
constexpr const char* vault_service = "com.scrivlet.desktop.credentials";
constexpr const char* vault_account = "vault";

// Only the presence of the variable is checked, not its value. Without it, every keyring case is
// skipped, so no test reaches a keyring outside the private session.
bool in_test_session() {
    return std::getenv("SCRIVLET_SESSION_BUS") != nullptr;
}

// A store under test, with its vault item read and written around the store itself.
class VaultItem {
  public:
    virtual ~VaultItem() = default;
    // The store the vault commands run against. document and set_document reach the same item by
    // another route, so a test can check or plant the raw stored text.
    virtual platform::SecretStore& store() = 0;
    // nullopt means no item could be read, which is not the same as an item holding an empty
    // string.
    virtual std::optional<std::string> document() = 0;
    virtual void set_document(const std::string& document) = 0;
};

class MemoryItem final : public VaultItem {
  public:
    platform::SecretStore& store() override { return m_store; }
    std::optional<std::string> document() override {
        auto lookup = m_store.read(vault_service, vault_account);
        // Every status other than ok reads as no document, not only a missing item.
        if (lookup.status != platform::secret_status_ok)
            return std::nullopt;
        return std::move(lookup.secret);
    }
    void set_document(const std::string& document) override {
        m_store.write(vault_service, vault_account, document);
    }

  private:
    test::MemorySecretStore m_store;
};

// The session's keyring, reached through libsecret's own calls, so that a fault of
// LibsecretStore cannot hide itself; the item is removed first.
class KeyringItem final : public VaultItem {
  public:
    // Clearing the item on construction means each keyring test starts with no vault, whatever an
    // earlier test left behind. Without this, the check that a missing item lists as empty would
    // depend on test order.
    KeyringItem() {
        secret_password_clear_sync(&platform::LibsecretStore::schema(), nullptr, nullptr, "service",
                                   vault_service, "account", vault_account, nullptr);
    }
    platform::SecretStore& store() override { return m_store; }
    std::optional<std::string> document() override {
        // With no GError requested, a null result covers both a missing item and a failed lookup.
        gchar* secret = secret_password_lookup_sync(&platform::LibsecretStore::schema(), nullptr,
                                                    nullptr, "service", vault_service, "account",
                                                    vault_account, nullptr);
        if (!secret)
            return std::nullopt;
        // The text is copied out before secret_password_free, because the pointer is invalid after
        // that call.
        std::string text = secret;
        secret_password_free(secret);
        return text;
    }
    void set_document(const std::string& document) override {
        // An ASSERT inside a void helper only returns from set_document. The calling test keeps
        // running, and later expectations then see the item unchanged.
        ASSERT_TRUE(secret_password_store_sync(&platform::LibsecretStore::schema(),
                                               SECRET_COLLECTION_DEFAULT, "test", document.c_str(),
                                               nullptr, nullptr, "service", vault_service,
                                               "account", vault_account, nullptr));
    }

  private:
    platform::LibsecretStore m_store;
};

// One test parameter. make builds a fresh item for each test, so no store is shared between tests.
// needs_session marks the kinds that are skipped outside the private session.
struct StoreKind {
    const char* name;
    std::unique_ptr<VaultItem> (*make)();
    bool needs_session;
};

// Each instantiation gives a plain function pointer for one item type, which fits the make field.
template <typename Item> std::unique_ptr<VaultItem> make_item() {
    return std::make_unique<Item>();
}

const StoreKind memory_kind{"Memory", &make_item<MemoryItem>, false};
const StoreKind keyring_kind{"SystemKeyring", &make_item<KeyringItem>, true};

// gtest calls this overload when it prints a parameter in a failure message, so the kind shows by
// its name.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

// A valid credential that the tests then vary. The fields are in the order id, label, url,
// username, password, updated_at, which is the same order the keys take in the stored JSON.
Credential login(std::string id, std::string updated_at = "2024-05-01T09:30:00.000Z") {
    return {std::move(id),    "Dev app", "https://example.com",
            "me@example.com", "s3cret",  std::move(updated_at)};
}

class CredentialVault : public testing::TestWithParam<StoreKind> {
  protected:
    // GTEST_SKIP in SetUp skips the test body. The item is built before the watcher, because the
    // watcher wraps item->store(). Tests count writes and force read and write statuses through
    // the watcher, while item->document() reads around it.
    void SetUp() override {
        if (GetParam().needs_session && !in_test_session())
            GTEST_SKIP() << "runs only in the private session of scripts/with-desktop-session.sh";
        item = GetParam().make();
        secrets = std::make_unique<test::WatchedSecretStore>(item->store());
    }

    // "the system keyring", "the memory store": how the messages name the store.
    std::string place() const { return std::string(item->store().words().place); }

    // Ids in list order. The call to value() assumes the listing succeeded.
    std::vector<std::string> listed_ids() {
        std::vector<std::string> ids;
        const auto summaries = credentials_list(*secrets);
        for (const auto& summary : summaries.value())
            ids.push_back(summary.id);
        return ids;
    }

    std::unique_ptr<VaultItem> item;
    std::unique_ptr<test::WatchedSecretStore> secrets;
};

// The generator names each run after its kind, giving test names such as
// Stores/CredentialVault.X/Memory and Stores/CredentialVault.X/SystemKeyring.
INSTANTIATE_TEST_SUITE_P(Stores, CredentialVault, testing::Values(memory_kind, keyring_kind),
                         [](const testing::TestParamInfo<StoreKind>& kind) {
                             return std::string(kind.param.name);
                         });

TEST_P(CredentialVault, MissingItemIsAnEmptyVaultAndTheFirstSaveCreatesIt) {
    EXPECT_TRUE(credentials_list(*secrets).value().empty());
    EXPECT_EQ(credential_get(*secrets, "a").error(), "Credential was not found");
    // Listing an empty vault and a failed get both leave the store unwritten.
    EXPECT_EQ(secrets->writes, 0);
    EXPECT_FALSE(item->document());

    const auto saved = credential_save(*secrets, login("a"));
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->label, "Dev app");
    // The document is a compact JSON array compared byte for byte, so any change in key order or
    // spacing fails here.
    EXPECT_EQ(
        item->document(),
        R"([{"id":"a","label":"Dev app","url":"https://example.com",)"
        R"("username":"me@example.com","password":"s3cret","updatedAt":"2024-05-01T09:30:00.000Z"}])");
    EXPECT_EQ(credential_get(*secrets, "a").value().password, "s3cret");

    ASSERT_TRUE(credential_delete(*secrets, "a"));
    // The item stays, holding an empty array; it is not removed.
    EXPECT_EQ(item->document(), "[]") << "deleting the last login leaves an empty array";
}

// Every read is forced to fail. A record that passes validation therefore ends with the access
// error, which shows the checks ran before any read. A refused record gets the
// incomplete-or-too-large error instead. The cases show these limits: id 1 to 128 bytes; label up
// to 200 and not all blank; url up to 2048; username up to 512; password 1 to 32768, and blanks
// count; time up to 64. Url, username and time may be empty.
TEST_P(CredentialVault, SaveChecksEveryLimitBeforeReading) {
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
        secrets->read_status = -1; // a refused record must not even reach the keyring
        const auto saved = credential_save(*secrets, credential);
        // The read status is restored before the retry, so an accepted record can actually be
        // stored and read back.
        secrets->read_status = platform::secret_status_ok;
        EXPECT_EQ(saved.error(), c.accepted ? "Unable to access credentials in " + place()
                                            : "Credential is incomplete or too large")
            << c.what;
        if (c.accepted) {
            EXPECT_TRUE(credential_save(*secrets, credential)) << c.what;
            EXPECT_EQ(credential_get(*secrets, credential.id).value().password, credential.password)
                << c.what;
        }
    }
}

// The order they were first saved in, whatever their update times: as the page's own storage.
TEST_P(CredentialVault, ListsInSavedOrderWithoutPasswords) {
    // Id a is saved a second time with a later time. It keeps its second place, so the expected
    // order is b, a, c, not an order by time.
    for (const auto& [id, time] : std::initializer_list<std::pair<const char*, const char*>>{
             {"b", "2024-05-02T00:00:00.000Z"},
             {"a", "2024-05-01T00:00:00.000Z"},
             {"c", "2024-05-03T00:00:00.000Z"},
             {"a", "2024-05-09T00:00:00.000Z"}})
        ASSERT_TRUE(credential_save(*secrets, login(id, time)));
    EXPECT_EQ(listed_ids(), (std::vector<std::string>{"b", "a", "c"}));

    std::string text;
    append_credential_json(text, credentials_list(*secrets).value().front());
    const json summary = json::parse(text);
    EXPECT_FALSE(summary.contains("password"));
    // The five keys are id, label, url, username and updatedAt.
    EXPECT_EQ(summary.size(), 5u);
}

TEST_P(CredentialVault, SavingAnExistingIdReplacesItInPlaceEvenWhenFull) {
    std::vector<Credential> full;
    for (int i = 0; i < 500; ++i)
        full.push_back(login("id-" + std::to_string(i)));
    // The 500 records are planted directly, skipping the vault's own checks, so the vault starts
    // exactly at its limit.
    item->set_document(vault_document(full));

    Credential changed = login("id-7");
    changed.password = "rotated";
    // Replacing an existing id does not raise the count, so it succeeds even at 500. The record
    // keeps its index: 7 for id-7 and 499 for id-499.
    ASSERT_TRUE(credential_save(*secrets, changed));
    Credential renamed = login("id-499");
    renamed.label = "Renamed";
    ASSERT_TRUE(credential_save(*secrets, renamed));
    const auto stored = parse_vault_document(item->document().value()).value();
    ASSERT_EQ(stored.size(), 500u);
    EXPECT_EQ(stored[7].password, "rotated");
    EXPECT_EQ(stored[499].label, "Renamed");

    const auto before = item->document();
    // A 501st distinct id is refused, and the check below shows the document is left byte for
    // byte.
    EXPECT_EQ(credential_save(*secrets, login("new")).error(),
              "Credential vault has reached its 500-item limit");
    EXPECT_EQ(item->document(), before);
}

TEST_P(CredentialVault, DeleteRemovesEveryRecordOfTheIdOrWritesNothing) {
    ASSERT_TRUE(credential_save(*secrets, login("only")));
    const int writes = secrets->writes;
    // Deleting an unknown id fails without any write.
    EXPECT_EQ(credential_delete(*secrets, "other").error(), "Credential was not found");
    EXPECT_EQ(secrets->writes, writes);

    Credential twin = login("only");
    // The planted document holds id only twice. One delete removes both records and keeps the one
    // between them.
    item->set_document(vault_document({login("only"), login("kept"), twin}));
    ASSERT_TRUE(credential_delete(*secrets, "only"));
    EXPECT_EQ(listed_ids(), std::vector<std::string>{"kept"});

    // Get and delete refuse an empty id and a 129-byte id, the same id limit that save uses.
    for (const std::string& bad : {std::string(), std::string(129, 'x')}) {
        EXPECT_EQ(credential_get(*secrets, bad).error(), "Invalid credential");
        EXPECT_EQ(credential_delete(*secrets, bad).error(), "Invalid credential");
    }
}

TEST_P(CredentialVault, NeverWritesAVaultOverTheMillionByteLimit) {
    std::vector<Credential> many;
    // Each record serialises to about 30,140 bytes, so 33 come to about 995,000 bytes. A 34th
    // would take the document to about 1,025,000, over the million-byte limit named by the test.
    for (int i = 0; i < 33; ++i) {
        many.push_back(login("big-" + std::to_string(i)));
        many.back().password = std::string(30'000, 'p');
    }
    item->set_document(vault_document(many));
    Credential one_more = login("big-33");
    one_more.password = std::string(30'000, 'p');
    const int writes = secrets->writes;
    EXPECT_EQ(credential_save(*secrets, one_more).error(), "Credential vault is too large");
    // The size is checked before writing, so the refused save leaves the write count and the
    // stored document as they were.
    EXPECT_EQ(secrets->writes, writes) << "the keyring is not touched";
    EXPECT_EQ(item->document(), vault_document(many));
}

// A document the vault cannot read blocks every command and is never replaced.
TEST_P(CredentialVault, UnreadableDocumentBlocksEveryCommand) {
    // The cases are not JSON, an object, an array of a non-object, a record missing fields,
    // trailing text, and an id of the wrong type. Each one must make all four commands fail with
    // the read message.
    for (const std::string document :
         {"not json", "{}", R"({"not":"an array"})", "[1]", R"([{"id":"a"}])", "[]]",
          R"([{"id":1,"label":"x","url":"","username":"","password":"p","updatedAt":""}])"}) {
        item->set_document(document);
        const std::string message = "Unable to read credentials from " + place();
        EXPECT_EQ(credentials_list(*secrets).error(), message) << document;
        EXPECT_EQ(credential_get(*secrets, "a").error(), message);
        EXPECT_EQ(credential_save(*secrets, login("a")).error(), message);
        EXPECT_EQ(credential_delete(*secrets, "a").error(), message);
        // The unreadable document is never overwritten, not even by a save.
        EXPECT_EQ(item->document(), document);
    }
    EXPECT_EQ(secrets->writes, 0);
}

TEST_P(CredentialVault, KeyringFailuresPrintTheirStatus) {
    const auto words = item->store().words();
    // The forced read status is printed as given, after the store's status label.
    secrets->read_status = -2;
    testing::internal::CaptureStderr();
    EXPECT_EQ(credentials_list(*secrets).error(), "Unable to access credentials in " + place());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Scrivlet " + std::string(words.noun) + " read failed with " +
                  std::string(words.status_label) + " -2\n");

    secrets->read_status = platform::secret_status_ok;
    // The forced write failure must come out on stderr with the same number.
    secrets->write_status = -25293;
    testing::internal::CaptureStderr();
    EXPECT_EQ(credential_save(*secrets, login("a")).error(),
              "Unable to save credentials in " + place());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Scrivlet " + std::string(words.noun) + " write failed with " +
                  std::string(words.status_label) + " -25293\n");
    // Because the write failure is forced in the watcher, the item is never created.
    EXPECT_FALSE(item->document());
}

// The commands of scrivlet-command, which keeps saved logins in the system keyring.
TEST(CredentialCommands, KeepTheVaultInTheSystemKeyring) {
    if (!in_test_session())
        GTEST_SKIP() << "runs only in the private session of scripts/with-desktop-session.sh";
    KeyringItem item;
    test::StubDesktop desktop;
    const auto run = [&](const std::string& name, const json& args = json::object()) {
        // The argument "-" goes with the JSON passed as run's second parameter. Other tests pass
        // the JSON itself as the argument.
        return desktop.run({name, "-"}, args.dump());
    };
    const json credential = {{"id", "a"},          {"label", "Site a"},
                             {"url", ""},          {"username", "me"},
                             {"password", "pppp"}, {"updatedAt", "2024-05-01T00:00:00.000Z"}};

    EXPECT_EQ(run("credentials_list").out, "[]\n");
    EXPECT_EQ(run("credential_get", {{"id", "a"}}).err, "Credential was not found\n");
    const auto saved = run("credential_save", {{"credential", credential}});
    ASSERT_EQ(saved.status, 0) << saved.err;
    json summary = credential;
    summary.erase("password");
    // A save answers with the summary, which is the record without its password.
    EXPECT_EQ(json::parse(saved.out), summary);
    EXPECT_EQ(item.document(), R"([{"id":"a","label":"Site a","url":"","username":"me",)"
                               R"("password":"pppp","updatedAt":"2024-05-01T00:00:00.000Z"}])");
    EXPECT_EQ(json::parse(run("credential_get", {{"id", "a"}}).out), credential);
    // A delete answers null, and the item keeps an empty array.
    EXPECT_EQ(run("credential_delete", {{"id", "a"}}).out, "null\n");
    EXPECT_EQ(item.document(), "[]");

    // An object is valid JSON but not a vault, so listing must fail and name the system keyring.
    item.set_document("{}");
    const auto refused = run("credentials_list");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Unable to read credentials from the system keyring\n");
}

} // namespace
} // namespace scrivlet
