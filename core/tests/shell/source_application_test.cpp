// Where a copy came from, in the real app: real X clients of different classes take the
// clipboard, each with its own kind of owner window, and the stored clip names them; a
// client whose class is excluded is not stored.
#include "shell/desktop_user.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;

// A program holding the clipboard with `text` until another owner takes it or the object
// goes; constructed, other programs read the text.
class OwnerCopy {
  public:
    // clip_owner HOW NAME TEXT.
    OwnerCopy(const std::string& how, const std::string& name, const std::string& text)
        : OwnerCopy({SCRIVLET_CLIP_OWNER_PATH, how, name, text}, text) {}

    OwnerCopy(const std::vector<std::string>& argv, const std::string& text) {
        m_pid = ::fork();
        if (m_pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            std::vector<char*> args;
            for (const std::string& arg : argv)
                args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        eventually([&] { return clipboard_contents("UTF8_STRING") == text; });
    }
    ~OwnerCopy() {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    OwnerCopy(const OwnerCopy&) = delete;
    OwnerCopy& operator=(const OwnerCopy&) = delete;

  private:
    pid_t m_pid = -1;
};

std::optional<std::string> stored_source(const AppUnderTest& app, const std::string& text) {
    std::optional<std::string> source;
    eventually([&] {
        const auto rows = rows_holding(app, text);
        if (!rows.empty())
            source = rows.front().source_application.value_or("(none)");
        return !rows.empty();
    });
    return source;
}

TEST(SourceApplication, EachCopyIsStoredWithTheApplicationThatMadeIt) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    struct Case {
        const char* how;
        const char* name;
        const char* text;
        const char* source;
    };
    // Scrivlet's own window is in front but for `front`: it is never taken for the source,
    // not even for a copy whose owner names nothing.
    const Case cases[] = {
        {"helper", "Mousepad", "copied in a GTK-like client", "Mousepad"},
        {"leader", "Zathura", "copied through a client leader", "Zathura"},
        {"front", "Thunar", "copied from a bare window", "Thunar"},
        {"pid", "", "copied by a process", "clip_owner"},
        {"bare", "", "copied by a tool with no window", "(none)"},
    };
    for (const Case& each : cases) {
        const OwnerCopy copy(each.how, each.name, each.text);
        EXPECT_EQ(stored_source(app, each.text), each.source) << each.how;
    }
    // A GTK program owns it through a hidden window; its class is on the client leader. It
    // offers an image beside the text, and the image is what is stored.
    const fs::path png = app.root() / "copied.png";
    write_image(png, 4, 3);
    const std::string text = "copied in a GTK program";
    const OwnerCopy gtk({SCRIVLET_SECRET_OWNER_PATH, "plain", text, png.string()}, text);
    std::optional<std::string> image_source;
    EXPECT_TRUE(eventually([&] {
        for (const Row& row : stored_rows(app))
            if (row.content_type == "image")
                image_source = row.source_application;
        return image_source.has_value();
    }));
    EXPECT_EQ(image_source, "Secret_clipboard_owner");
}

TEST(SourceApplication, CopiesFromPasswordManagersAreNotStoredByDefault) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    for (const char* manager : {"KeePassXC", "keepassxc", "1Password"}) {
        const std::string secret = std::string("vault secret of ") + manager;
        {
            const OwnerCopy copy("helper", manager, secret);
            // The monitor has read this copy once the shell names its source.
            ASSERT_TRUE(eventually([&] {
                return app.invoke("clipboard.lastReadSource") == resolves(manager);
            })) << manager;
        }
        // A later copy stored means the poll that read the secret is over.
        const std::string after = std::string("copied after ") + manager;
        const OwnerCopy next("helper", "XTerm", after);
        EXPECT_EQ(stored_source(app, after), "XTerm");
        EXPECT_FALSE(is_stored(app, secret)) << manager;
    }
}

} // namespace
} // namespace scrivlet::test
