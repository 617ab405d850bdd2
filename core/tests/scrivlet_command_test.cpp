// Drives the scrivlet-command executable as a user would, from the outside.
#include "common/png_codec.hpp"
#include "store/clip_json.hpp"
#include "store/image_store.hpp"
#include "support/temp_data_home.hpp"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace scrivlet {
namespace {

struct Outcome {
    int status;
    std::string out;
};

// Runs a shell line with the tool as $TOOL; standard error is merged into the output.
Outcome run(const std::string& line) {
    // The tool's path goes into an exported shell variable so lines can quote "$TOOL". The
    // subshell lets 2>&1 cover the whole line, pipelines included.
    const std::string full = "TOOL='" SCRIVLET_COMMAND_PATH "'; export TOOL; (" + line + ") 2>&1";
    FILE* pipe = popen(full.c_str(), "r");
    Outcome outcome{-1, {}};
    std::array<char, 4096> buffer{};
    // Reads until the end of the output in 4096-byte chunks, so output of any length is kept.
    while (const std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.out.append(buffer.data(), read);
    const int status = pclose(pipe);
    // Gives the exit code when the shell exited normally, and -1 when it was ended by a signal.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class ScrivletCommand : public testing::Test {
  protected:
    test::TempDataHome home;
};

TEST_F(ScrivletCommand, StoresAndListsThroughTheDispatcher) {
    Clip note = test::sample_clip();
    note.color = "#ffc7c7";
    std::string clip;
    // Serializes the clip the way the tool prints it, so the tool's answer can be compared as
    // text.
    append_clip_json(clip, note);
    const auto stored = run("\"$TOOL\" clips_upsert '{\"clip\":" + clip + "}'");
    EXPECT_EQ(stored.status, 0) << stored.out;
    // The tool echoes the stored clip, followed by a newline.
    EXPECT_EQ(stored.out, clip + "\n");

    const auto listed = run("\"$TOOL\" clips_list");
    EXPECT_EQ(listed.status, 0);
    const auto clips = nlohmann::json::parse(listed.out);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]["id"], "clip-1");
    EXPECT_EQ(clips[0]["isSnippet"], false);
    EXPECT_EQ(clips[0]["color"], "#ffc7c7") << "a new process reads the colour back";
}

TEST_F(ScrivletCommand, ReadsLargeArgumentsFromStandardInput) {
    Clip big = test::sample_clip();
    // Three million bytes, passed through a file on standard input with "-" rather than on the
    // command line.
    big.raw_content = std::string(3'000'000, 'b');
    std::string clip;
    append_clip_json(clip, big);
    const auto file = home.root() / "args.json";
    FILE* out = fopen(file.c_str(), "w");
    fputs(("{\"clip\":" + clip + "}").c_str(), out);
    fclose(out);
    // Only the byte count comes back, through wc -c. The status checked is therefore wc's, since
    // it is the pipeline's last command.
    const auto stored = run("\"$TOOL\" clips_upsert - < '" + file.string() + "' | wc -c");
    EXPECT_EQ(stored.status, 0);
    // The output is the clip's JSON plus one newline.
    EXPECT_EQ(std::stoul(stored.out), clip.size() + 1);
}

TEST_F(ScrivletCommand, ExitStatusTellsFailureFromMisuse) {
    struct Case {
        const char* line;
        int status;
        const char* output_starts;
    };
    for (const Case& c : {
             // Status 1 means a command ran and failed, 2 means misuse of the tool itself, and 0
             // is for help and the command list. Only the start of the output is compared.
             // 4294967296 is one past the largest 32-bit value, so it is refused as a handle
             // number.
             Case{"\"$TOOL\" clips_remove_permanently '{\"id\":\"\"}'", 1,
                  "Invalid clipboard entry\n"},
             Case{"\"$TOOL\" clips_remove_permanently", 1,
                  "invalid args `id` for command `clips_remove_permanently`"},
             Case{"\"$TOOL\" no_such_command", 1, "command no_such_command not found\n"},
             Case{"\"$TOOL\" clipboard_image_fingerprint '{\"image\":4}'", 1,
                  "Unable to inspect the clipboard image\n"},
             Case{"\"$TOOL\" clips_list '{not json'", 2,
                  "scrivlet-command: the arguments are not valid JSON"},
             Case{"\"$TOOL\"", 2, "scrivlet-command: expected a command name"},
             Case{"\"$TOOL\" --bogus", 2, "scrivlet-command: unknown option --bogus"},
             Case{"\"$TOOL\" --image", 2, "scrivlet-command: --image expects N=FILE.png"},
             Case{"\"$TOOL\" --image x=a.png clipboard_image_fingerprint", 2,
                  "scrivlet-command: --image expects N=FILE.png, found x=a.png"},
             Case{"\"$TOOL\" --image 4294967296=a.png clipboard_image_fingerprint", 2,
                  "scrivlet-command: --image expects N=FILE.png"},
             Case{"\"$TOOL\" --image 1=/nonexistent.png clipboard_image_fingerprint", 2,
                  "scrivlet-command: /nonexistent.png: not a readable PNG file"},
             Case{"\"$TOOL\" --help", 0, "Usage: scrivlet-command"},
             Case{"\"$TOOL\" --commands", 0, "{\"clipboard_image_fingerprint\":[\"image\"],"},
         }) {
        const auto outcome = run(c.line);
        EXPECT_EQ(outcome.status, c.status) << c.line << "\n" << outcome.out;
        EXPECT_TRUE(outcome.out.starts_with(c.output_starts)) << c.line << "\n" << outcome.out;
    }
}

TEST_F(ScrivletCommand, ImageCommandsReadPngFilesThroughHandles) {
    const auto red = home.root() / "red.png";
    ASSERT_EQ(run("convert -size 3x2 xc:red 'PNG32:" + red.string() + "'").status, 0);
    // Six pixels, each red with full alpha, in RGBA order.
    const RgbaImage expected{3, 2, {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                    255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}};
    const std::string fingerprint = image_fingerprint(expected);

    const auto info = run("\"$TOOL\" --image 7='" + red.string() +
                          "' clipboard_image_fingerprint '{\"image\":7}'");
    EXPECT_EQ(info.status, 0) << info.out;
    EXPECT_EQ(info.out, "{\"fingerprint\":\"" + fingerprint + "\",\"width\":3,\"height\":2}\n");

    // Handle 1 names a file that is not a PNG. Even though the command asks only for handle 2,
    // that file makes the whole run a usage error.
    const auto saved = run("\"$TOOL\" --image 1=/dev/null --image 2='" + red.string() +
                           "' clipboard_image_save '{\"id\":\"ABC-123\",\"image\":2}'");
    ASSERT_EQ(saved.status, 2) << "an unreadable file is a usage error: " << saved.out;
    const auto stored = run("\"$TOOL\" --image 2='" + red.string() +
                            "' clipboard_image_save '{\"id\":\"ABC-123\",\"image\":2}'");
    ASSERT_EQ(stored.status, 0) << stored.out;
    const auto path = home.images() / "ABC-123.png";
    // The answer is the saved path as a JSON string.
    EXPECT_EQ(stored.out, "\"" + path.string() + "\"\n");
    // Reading the file back gives the same fingerprint as the pixels built above.
    EXPECT_EQ(image_fingerprint(read_png(path).value()), fingerprint);
}

} // namespace
} // namespace scrivlet
