// The bridge and the page's schemes in the real binary: envelopes and rejections, the
// shell services allowed and no others, foreign frames, and the asset scheme's refusals.
#include "shell/app_under_test.hpp"
#include "shell/x11_window.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace scrivlet::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(Bridge, RejectsWithThePlainMessage) {
    const AppUnderTest app;
    // clipboard.clear gets the same answer as an unknown name, while window.isVisible is answered
    // elsewhere in this file.
    EXPECT_EQ(app.invoke("no_such_command"), rejects("command no_such_command not found"));
    EXPECT_EQ(app.invoke("clipboard.clear"), rejects("command clipboard.clear not found"));
    EXPECT_EQ(app.invoke("clips_remove_permanently", json::object()),
              rejects("invalid args `id` for command `clips_remove_permanently`: missing "
                      "required key `id`"));
    // A fresh root holds no clips, so the list resolves to an empty array.
    EXPECT_EQ(app.invoke("clips_list"), resolves(json::array()));
}

// An answer of megabytes (a long history) is made apart from the small ones; it must still
// arrive whole, non-ASCII text included, again and again, and the small ones after it too.
TEST(Bridge, AnswersOfMegabytesArriveWhole) {
    const AppUnderTest app;
    // The repeated piece is 22 bytes of UTF-8 (é is 2, ✓ 3, 😀 4, plus 13 ASCII), so each of the
    // two text fields is 3,300,000 bytes and a listing carries about 6.6 MB.
    const auto answer = app.eval(R"js(
        const scrivlet = window.__SCRIVLET__;
        const text = 'é✓😀 a long line '.repeat(150000);
        const at = '2024-05-01T09:30:00.000Z';
        await scrivlet.invoke('clips_upsert', { clip: {
            id: 'large', title: 'large', rawContent: text, normalizedContent: text,
            contentType: 'text', createdAt: at, updatedAt: at, lastCopiedAt: at, copyCount: 1,
            isFavorite: false, isSensitive: false, tags: [] } });
        const whole = [];
        for (let i = 0; i < 3; i++) {
            const listed = await scrivlet.invoke('clips_list');
            whole.push(listed.length === 1 && listed[0].rawContent === text &&
                       listed[0].normalizedContent === text);
        }
        return [whole, await scrivlet.invoke('window.isVisible')];)js");
    // Three identical listings must all match, and the isVisible answer after them shows that
    // small replies still come through.
    EXPECT_EQ(answer, resolves(json::array({json::array({true, true, true}), true})));
}

TEST(Bridge, IsFrozenAndCannotBeReplaced) {
    const AppUnderTest app;
    // Writes to a frozen object are ignored in sloppy code and throw in strict code; the try
    // blocks cover both.
    const auto answer = app.eval(R"js(
        const before = window.__SCRIVLET__;
        try { window.__SCRIVLET__ = {}; } catch {}
        try { before.invoke = () => 'forged'; } catch {}
        return window.__SCRIVLET__ === before && Object.isFrozen(before) &&
               typeof before.invoke === 'function' && before.invoke !== undefined &&
               (await before.invoke('window.isVisible')) === true;)js");
    EXPECT_EQ(answer, resolves(true));
}

// Shrinks the window through the core's handler, as a frame would find it.
constexpr const char* shrink_call = "window.webkit.messageHandlers.scrivlet.postMessage("
                                    "JSON.stringify({name: 'set_sticky_mode', args: {enabled: "
                                    "true}}))";

TEST(Bridge, FramesFromElsewhereCannotCallIt) {
    const AppUnderTest app;
    // The call text is JSON-dumped so it lands in the script as a quoted string. The returned
    // value is not checked; the test judges only the window afterwards.
    app.eval("const call = " + json(shrink_call).dump() + R"js(;
        for (const src of ['data:text/html,<script>' + call + '</script>',
                           'http://127.0.0.1:9/']) {
            const frame = document.createElement('iframe');
            frame.src = src;
            document.body.append(frame);
        }
        const opened = window.open('http://127.0.0.1:9/', '_blank');
        return opened === null;)js");
    // A fixed sleep instead of eventually, since the test checks that nothing happens. The window
    // keeps its 1280×780 size instead of the 420×360 compact one.
    shell_output("sleep 1.5");
    const auto facts = window_facts(app.x_window());
    EXPECT_EQ(facts.width, 1280);
    EXPECT_EQ(facts.height, 780);
    // Exactly one visible window for the pid means window.open created none.
    EXPECT_EQ(shell_output("xdotool search --onlyvisible --pid " + std::to_string(app.pid()) +
                           " --name . | wc -l"),
              "1\n");

    // The same call from the page itself, through its bridge, shrinks the window within the
    // same wait.
    app.eval("window.__SCRIVLET__.invoke('set_sticky_mode', {enabled: true}); return null;");
    shell_output("sleep 1.5");
    // The same 1.5 s wait shrinks the window here, so the unchanged size above is not mere
    // slowness.
    EXPECT_NE(window_facts(app.x_window()).width, 1280);
}

TEST(AssetScheme, ServesOnlyPngFilesInsideTheImagesFolder) {
    const AppUnderTest app;
    const fs::path images = app.app_dir() / "images";
    fs::create_directories(images / "sub");
    const fs::path outside = app.root() / "outside.png";
    for (const auto& file :
         {images / "a b.png", images / "sub" / "c.png", outside, images / "d.jpg"})
        write_image(file, 2, 2);
    fs::create_symlink(outside, images / "link.png");

    const auto loads = [&](const std::string& path_in_url) {
        return app.eval("const url = 'asset://localhost/' + " + json(path_in_url).dump() + R"js(;
            return await new Promise((resolve) => {
                const image = new Image();
                image.onload = () => resolve(true);
                image.onerror = () => resolve(false);
                image.src = url;
            });)js")["value"] == true;
    };
    const auto encoded = [](const fs::path& path) {
        return shell_output("python3 -c 'import sys, urllib.parse; "
                            "print(urllib.parse.quote(sys.argv[1], safe=\"\"), end=\"\")' '" +
                            path.string() + "'");
    };
    EXPECT_TRUE(loads(encoded(images / "a b.png")));
    EXPECT_TRUE(loads(encoded(images / "sub" / "c.png")));
    EXPECT_FALSE(loads(encoded(outside)));
    // Refused though its name ends in .png and it sits inside the images folder, because it points
    // outside.
    EXPECT_FALSE(loads(encoded(images / "link.png")));
    EXPECT_FALSE(loads(encoded(images / "d.jpg")));
    // fs::path keeps the ".." unnormalised, so the encoded path leads out of the images folder.
    EXPECT_FALSE(loads(encoded(images / ".." / "outside.png")));
    EXPECT_FALSE(loads(encoded(images / "a b.png") + "%00"));
    // The climb out is spelled with encoded slashes, past any check on a literal "/../".
    EXPECT_FALSE(loads(encoded(images / "sub" / "..") + "%2F..%2Foutside.png"));
}

TEST(EmbeddedPage, CarriesThePolicyAndRunsNoInlineScript) {
    const AppUnderTest app;
    // The inline script is appended after load, so the page's policy must block it; the fetch only
    // reads the headers of the page's own scheme.
    const auto answer = app.eval(R"js(
        const response = await fetch('scrivlet://localhost/index.html');
        const inline = document.createElement('script');
        inline.textContent = 'window.inlineRan = true';
        document.head.append(inline);
        return { type: response.headers.get('content-type'),
                 policy: response.headers.get('content-security-policy'),
                 inlineRan: window.inlineRan === true };)js");
    ASSERT_EQ(answer.value("ok", false), true) << answer.dump();
    EXPECT_EQ(answer["value"]["type"], "text/html; charset=utf-8");
    // frame-src 'none' agrees with the frames test above, where no foreign frame reaches the
    // handler.
    EXPECT_NE(answer["value"]["policy"].get<std::string>().find("frame-src 'none'"),
              std::string::npos);
    EXPECT_EQ(answer["value"]["inlineRan"], false);
}

} // namespace
} // namespace scrivlet::test
