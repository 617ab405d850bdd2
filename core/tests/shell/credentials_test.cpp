// Saved logins as the credentials panel keeps them, across the ends a session can have.
#include "platform/linux/libsecret_store.hpp"
#include "shell/desktop_user.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <libsecret/secret.h>

namespace scrivlet::test {
namespace {

using nlohmann::json;

constexpr int keyring_ms = 30000;

bool open_credentials(const AppUnderTest& app) {
    return text_of(app, ".creds") ||
           eventually([&] { return click(app, ".mode-tabs__tab", "Creds"); });
}

// Fills the panel's new-credential form as typing would, and saves it.
bool save_login(const AppUnderTest& app, const std::string& label, const std::string& password) {
    const auto form_inputs = [&] {
        return page(app, "return document.querySelectorAll('.creds-form input').length");
    };
    const auto listed = [&] {
        return page(app, "return !!document.querySelector('.creds') && "
                         "!document.querySelector('.creds-loading')") == true;
    };
    if (!open_credentials(app) || !eventually(listed, keyring_ms) ||
        page(app, "document.querySelector('[title=\"Add credential\"]').click(); return true;") !=
            true ||
        !eventually([&] { return form_inputs() == 4; }))
        return false;
    page(app, "const inputs = [...document.querySelectorAll('.creds-form input')];\n"
              "const values = [" +
                  json(label).dump() + ", 'example.com', 'me', " + json(password).dump() +
                  "];\n"
                  "const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "
                  "'value').set;\n"
                  "inputs.forEach((input, index) => { set.call(input, values[index]);\n"
                  "  input.dispatchEvent(new Event('input', {bubbles: true})); });\n"
                  "document.querySelector('.creds-form__save').click();\n"
                  "return true;");
    // The first save makes the keyring's collection, which takes long on a busy machine.
    return eventually(
        [&] {
            return text_of(app, ".creds").value_or("").find("Credential saved.") !=
                   std::string::npos;
        },
        keyring_ms);
}

bool lists_login(const AppUnderTest& app, const std::string& label) {
    return open_credentials(app) && eventually([&] {
               return text_of(app, ".creds").value_or("").find(label) != std::string::npos;
           });
}

TEST(Credentials, ASavedLoginIsListedAfterARestartAndAfterAKill) {
    // The session's keyring starts without the vault other tests may have left in it.
    secret_password_clear_sync(&platform::LibsecretStore::schema(), nullptr, nullptr, "service",
                               "com.scrivlet.desktop.credentials", "account", "vault", nullptr);
    AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    ASSERT_TRUE(save_login(app, "Before restart", "first-secret"))
        << page(app, "return document.querySelector('.creds')?.innerText");
    app.stop();
    app.start();
    ASSERT_TRUE(history_ready(app));
    EXPECT_TRUE(lists_login(app, "Before restart"));

    // Killed right after the panel said it was saved: nothing may be lost.
    ASSERT_TRUE(save_login(app, "Before kill", "second-secret")) << page(
        app, "return document.querySelector('.creds')?.innerText ?? document.body.innerText");
    ::kill(app.pid(), SIGKILL);
    app.wait_for_exit();
    app.start();
    ASSERT_TRUE(history_ready(app));
    EXPECT_TRUE(lists_login(app, "Before restart"));
    EXPECT_TRUE(lists_login(app, "Before kill"));
    // Listed in the order first saved, as the page's own storage lists them.
    const std::string listed = text_of(app, ".creds").value_or("");
    EXPECT_LT(listed.find("Before restart"), listed.find("Before kill")) << listed;
}

} // namespace
} // namespace scrivlet::test
