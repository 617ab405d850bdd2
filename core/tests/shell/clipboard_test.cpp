// The clipboard services of the real binary against real X clipboard owners (xclip and a
// password manager's stand-in).
#include "shell/desktop_user.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <thread>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* password = "hunter2";

// A password manager's stand-in offering the password and an image with its `hint`,
// until it is stopped. Start-up and exit are waited for, so that a read never meets the
// previous owner, or none, on a busy machine.
class PasswordManagerCopy {
  public:
    PasswordManagerCopy(const std::string& hint, const fs::path& png)
        : m_pid(std::stoi(shell_output(std::string(SCRIVLET_SECRET_OWNER_PATH) + " " + hint + " " +
                                       password + " " + png.string() +
                                       " >/dev/null 2>&1 & echo $!"))) {
        eventually([] { return clipboard_contents("UTF8_STRING") == password; });
    }
    PasswordManagerCopy(const PasswordManagerCopy&) = delete;
    PasswordManagerCopy& operator=(const PasswordManagerCopy&) = delete;
    ~PasswordManagerCopy() {
        ::kill(m_pid, SIGTERM);
        eventually([&] { return ::kill(m_pid, 0) != 0; });
    }

  private:
    int m_pid;
};

TEST(Clipboard, TextRoundTripsWithOtherPrograms) {
    const AppUnderTest app;
    const std::string text = "héllo\nwörld ✓";
    EXPECT_EQ(app.invoke("clipboard.writeText", {{"text", text}}), resolves(nullptr));
    EXPECT_EQ(shell_output("xclip -selection clipboard -o"), text);

    const auto owner = copy_text(app, "from xclip");
    EXPECT_EQ(app.invoke("clipboard.readText"), resolves("from xclip"));
    EXPECT_EQ(app.invoke("clipboard.readImage"), rejects("The clipboard holds no image"));
}

// Reads are answered again from the last one until the owner changes: each change must
// show at the next read, whoever made it.
TEST(Clipboard, EveryReadFollowsTheLatestOwner) {
    const AppUnderTest app;
    const fs::path png = app.root() / "copied.png";
    write_image(png, 4, 3);
    {
        const auto image_owner = copy_image(png);
        EXPECT_EQ(app.invoke("clipboard.readImage").value("ok", false), true);
        EXPECT_EQ(app.invoke("clipboard.readText"), resolves(""));
    }
    for (const char* text : {"first", "second", "second"}) {
        const auto owner = copy_text(app, text);
        EXPECT_EQ(app.invoke("clipboard.readImage"), rejects("The clipboard holds no image"));
        EXPECT_EQ(app.invoke("clipboard.readText"), resolves(text));
        EXPECT_EQ(app.invoke("clipboard.readText"), resolves(text));
    }
    EXPECT_EQ(app.invoke("clipboard.writeText", {{"text", "our own"}}), resolves(nullptr));
    EXPECT_EQ(app.invoke("clipboard.readText"), resolves("our own"));
}

TEST(Clipboard, EachNewOwnerIsAnnouncedToThePage) {
    const AppUnderTest app;
    // The page trusts this to keep a read until the next announcement.
    EXPECT_EQ(app.invoke("clipboard.announcesChanges"), resolves(true));
    app.eval("window.changes = 0; window.__SCRIVLET__.listen('scrivlet://clipboard-changed', "
             "(payload) => { if (payload === null) window.changes += 1; }); return null");
    const auto changes = [&] { return app.eval("return window.changes")["value"].get<int>(); };
    for (const char* text : {"one", "two"}) {
        const int before = changes();
        const auto owner = copy_text(app, text);
        EXPECT_TRUE(eventually([&] { return changes() > before; }, 2000)) << text;
    }
}

TEST(Clipboard, ImagesRoundTripThroughHandles) {
    const AppUnderTest app;
    const fs::path png = app.root() / "copied.png";
    write_image(png, 7, 5);
    const auto owner = copy_image(png);

    const auto read = app.invoke("clipboard.readImage");
    ASSERT_EQ(read.value("ok", false), true) << read.dump();
    // Written back, another program reads the same picture.
    EXPECT_EQ(app.invoke("clipboard.writeImage", {{"image", read["value"]}}), resolves(nullptr));
    const fs::path back = app.root() / "back.png";
    shell_output("xclip -selection clipboard -t image/png -o > " + back.string());
    EXPECT_EQ(shell_output("identify -format '%w %h' " + back.string()), "7 5");
    EXPECT_EQ(
        shell_output("compare -metric AE " + png.string() + " " + back.string() + " null: 2>&1"),
        "0");

    EXPECT_EQ(app.invoke("image.release", {{"image", read["value"]}}), resolves(nullptr));
    EXPECT_EQ(app.invoke("clipboard.writeImage", {{"image", read["value"]}}),
              rejects("Invalid image handle"));
}

// A large image crosses in pieces, and a simple owner such as xclip serves one requestor at
// a time: reads asked for meanwhile (the page's own poll among them) must share the transfer.
TEST(Clipboard, ReadsOfALargeImageAskedForAtOnceAllGetIt) {
    const AppUnderTest app;
    const fs::path png = app.root() / "large.png";
    shell_output("convert -size 1000x800 xc: +noise Random -depth 16 'PNG64:" + png.string() + "'");
    app.eval(R"js(
        const scrivlet = window.__SCRIVLET__;
        const read = () => scrivlet.invoke('clipboard.readImage').then(() => 'read', (e) => e);
        window.reads = new Promise((resolve) => {
            const stop = scrivlet.listen('scrivlet://clipboard-changed', () => {
                stop();
                resolve(Promise.all([read(), read()]));
            });
        });
        return null;)js");
    // Not checked with a read of our own, which would be one more requestor.
    const int owner = std::stoi(shell_output("xclip -quiet -selection clipboard -t image/png -i '" +
                                             png.string() + "' >/dev/null 2>&1 & echo $!"));
    EXPECT_EQ(app.eval("return await window.reads"), resolves(json::array({"read", "read"})));
    ::kill(owner, SIGTERM);
}

TEST(Clipboard, ImageFromFileTakesPngFilesOnly) {
    const AppUnderTest app;
    const fs::path png = app.root() / "a.png";
    const fs::path jpeg = app.root() / "a.jpg";
    write_image(png, 3, 3);
    write_image(jpeg, 3, 3);
    EXPECT_TRUE(app.invoke("image.fromFile", {{"path", png.string()}})["value"].is_number());
    EXPECT_EQ(app.invoke("image.fromFile", {{"path", jpeg.string()}}),
              rejects("Unable to read the image file: not a PNG image"));
}

TEST(Clipboard, ContentMarkedSecretByAPasswordManagerIsNeverRead) {
    const AppUnderTest app;
    const fs::path png = app.root() / "secret.png";
    write_image(png, 2, 2);
    struct Case {
        std::string hint;
        bool secret;
    };
    for (const auto& [hint, secret] :
         {Case{"secret", true}, Case{"unreadable", true}, Case{"public", false}}) {
        SCOPED_TRACE(hint);
        const PasswordManagerCopy copy(hint, png);
        EXPECT_EQ(app.invoke("clipboard.readText"), resolves(secret ? "" : password));
        const auto image = app.invoke("clipboard.readImage");
        EXPECT_EQ(image.value("ok", false), !secret) << image.dump();
    }
}

bool offers_password_hint() {
    return clipboard_contents("TARGETS").find("x-kde-passwordManagerHint") != std::string::npos;
}

// What Scrivlet copies as a secret is marked so that other clipboard managers leave it out,
// and goes after the delay the page asks for, unless something was copied since.
TEST(Clipboard, ASecretWrittenIsMarkedAndClearedAfterItsDelay) {
    const AppUnderTest app;
    const auto write_secret = [&] {
        return app.invoke("clipboard.writeText",
                          {{"text", password}, {"secret", true}, {"clearAfterSeconds", 1}});
    };
    const auto after_the_delay = [] { std::this_thread::sleep_for(std::chrono::seconds(2)); };

    ASSERT_EQ(write_secret(), resolves(nullptr));
    EXPECT_EQ(clipboard_contents("UTF8_STRING"), password);
    EXPECT_EQ(clipboard_contents("text/plain"), password);
    EXPECT_EQ(clipboard_contents("x-kde-passwordManagerHint"), "secret");
    EXPECT_TRUE(eventually([] { return clipboard_contents("UTF8_STRING").empty(); }, 3000));
    EXPECT_FALSE(offers_password_hint());

    // A plain write offers no hint, and the secret's delay no longer applies to it.
    ASSERT_EQ(write_secret(), resolves(nullptr));
    EXPECT_EQ(app.invoke("clipboard.writeText", {{"text", "plain"}}), resolves(nullptr));
    EXPECT_FALSE(offers_password_hint());
    after_the_delay();
    EXPECT_EQ(clipboard_contents("UTF8_STRING"), "plain");

    ASSERT_EQ(write_secret(), resolves(nullptr));
    const auto owner = copy_text(app, "copied elsewhere");
    after_the_delay();
    EXPECT_EQ(clipboard_contents("UTF8_STRING"), "copied elsewhere");

    EXPECT_EQ(app.invoke("clipboard.writeText", {{"text", "x"}, {"secret", "yes"}}),
              rejects("invalid args `secret` for command `clipboard.writeText`: expected a "
                      "boolean, found string"));
    EXPECT_EQ(
        app.invoke("clipboard.writeText",
                   {{"text", "x"}, {"secret", true}, {"clearAfterSeconds", -1}}),
        rejects("invalid args `clearAfterSeconds` for command `clipboard.writeText`: expected a "
                "non-negative integer, found number"));
}

// The peak of the process's resident memory, in KiB, as /proc tells it.
long peak_memory_kib(int pid) {
    const std::string line =
        shell_output("grep VmHWM /proc/" + std::to_string(pid) + "/status | tr -dc 0-9");
    return line.empty() ? -1 : std::stol(line);
}

// A PNG file of a few bytes whose header declares `width` × `height` pixels.
void write_png_declaring(const fs::path& path, int width, int height) {
    write_image(path, 1, 1);
    shell_output("python3 -c \"import struct, sys, zlib\n"
                 "data = bytearray(open(sys.argv[1], 'rb').read())\n"
                 "data[16:24] = struct.pack('>II', int(sys.argv[2]), int(sys.argv[3]))\n"
                 "data[29:33] = struct.pack('>I', zlib.crc32(bytes(data[12:29])))\n"
                 "open(sys.argv[1], 'wb').write(data)\" '" +
                 path.string() + "' " + std::to_string(width) + " " + std::to_string(height));
}

// Any program owning the clipboard may offer a few bytes that declare a huge picture: the
// app must not decode it, and must go on capturing what is copied next. Pictures within
// the limit still come through, in whichever format they are offered.
TEST(Clipboard, AnImageDeclaringAHugeSizeIsRefusedBeforeItIsDecoded) {
    const AppUnderTest app;
    ASSERT_TRUE(history_ready(app));
    const long before = peak_memory_kib(app.pid());
    const fs::path svg = app.root() / "bomb.svg";
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="9000" )"
                          R"(height="9000"><rect width="9000" height="9000"/></svg>)";
    const fs::path png = app.root() / "bomb.png";
    write_png_declaring(png, 20000, 20000);
    const fs::path bmp = app.root() / "small.bmp";
    write_image(bmp, 5, 4);
    struct Case {
        fs::path file;
        std::string target;
        bool accepted;
    };
    for (const auto& [file, target, accepted] :
         {Case{svg, "image/svg+xml", false}, Case{png, "image/png", false},
          Case{bmp, "image/bmp", true}}) {
        SCOPED_TRACE(target);
        const Copied owner(file, target);
        const auto read = app.invoke("clipboard.readImage");
        EXPECT_EQ(read.value("ok", !accepted), accepted) << read.dump();
    }
    const long after = peak_memory_kib(app.pid());
    std::printf("[ figure ] peak resident memory %ld MiB before images declaring 9000x9000 "
                "(SVG, %ju bytes) and 20000x20000 (PNG, %ju bytes), %ld MiB after\n",
                before / 1024, static_cast<std::uintmax_t>(fs::file_size(svg)),
                static_cast<std::uintmax_t>(fs::file_size(png)), after / 1024);
    EXPECT_LT(after - before, 100 * 1024) << "KiB more at the peak";

    const auto owner = copy_text(app, "copied after the bomb");
    EXPECT_TRUE(eventually([&] { return is_stored(app, "copied after the bomb"); }));
}

} // namespace
} // namespace scrivlet::test
