/*
 * These tests cover save_local_text_file and open_data_folder. Some call the function directly
 * with FixedPaths built from a stub desktop's data and Downloads directories. Others run
 * scrivlet-command, which finds Downloads through user-dirs.dirs or the home fallback. Together
 * they check the name rules, the size limit, replacing an existing file, refusing links,
 * directories and FIFOs at the name, the two distinct messages for a missing folder, and opening
 * the data folder with xdg-open.
 */
#include "actions/file_export.hpp"
#include "platform/fixed_paths.hpp"
#include "support/stub_desktop.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace scrivlet {
namespace {

namespace fs = std::filesystem;

// The file is read in binary, so CR and NUL bytes come back unchanged.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileExport : public testing::Test {
  protected:
    test::StubDesktop desktop;
    // paths is declared after desktop, so members are initialised in that order and the stub
    // directories exist when paths is built from them.
    platform::FixedPaths paths{desktop.data_dir(), desktop.downloads()};

    Result<std::string> save(const std::string& name, const std::string& content = "x") {
        return save_local_text_file(paths, name, content);
    }
};

TEST_F(FileExport, NameRulesAreCheckedBeforeAnythingIsWritten) {
    // A 176-byte stem plus .txt gives 180 bytes, the longest accepted name. One more n makes 181
    // bytes, which is refused.
    const std::string stem180(180 - 4, 'n');
    // Accepted names use a lowercase .txt, .json or .sh extension; an empty stem and a leading
    // dash are allowed.
    for (const std::string& name :
         {std::string("scrivlet-error-1718000000000.txt"), std::string(".txt"),
          std::string("a.json"), std::string("run.sh"), std::string("-rf.txt"), stem180 + ".txt"}) {
        const auto saved = save(name);
        ASSERT_TRUE(saved) << name << ": " << saved.error();
        EXPECT_EQ(saved.value(), (desktop.downloads() / name).string());
        EXPECT_EQ(read_file(desktop.downloads() / name), "x");
    }
    for (const std::string& name :
         {std::string("a b.txt"), std::string("a/b.txt"), std::string("../up.txt"),
          std::string("caf\xC3\xA9.txt"), std::string("a.TXT"), std::string("a.md"),
          std::string("a.json.bak"), std::string(""), std::string("a\n.txt"),
          std::string("a\0.txt", 6), stem180 + "n.txt", std::string("a.txt;rm -rf ~.sh")}) {
        EXPECT_EQ(save(name).error(), "Scrivlet refused an invalid file export") << name;
    }
    // Exactly the six accepted names exist, so no refused name wrote anything.
    EXPECT_EQ(std::distance(fs::directory_iterator(desktop.downloads()), fs::directory_iterator()),
              6);
    // The path-traversal name must not have escaped Downloads.
    EXPECT_FALSE(fs::exists(desktop.root() / "home" / "up.txt"));
}

TEST_F(FileExport, WritesTheExactBytesUpToFiveMillion) {
    // The explicit length of 18 keeps the NUL. The bytes include CRLF and a multi-byte sequence,
    // and all must be written unchanged.
    const std::string bytes("line\r\nnul \0 caf\xC3\xA9\n", 18);
    ASSERT_TRUE(save("exact.txt", bytes));
    EXPECT_EQ(read_file(desktop.downloads() / "exact.txt"), bytes);

    ASSERT_TRUE(save("empty.txt", ""));
    EXPECT_EQ(fs::file_size(desktop.downloads() / "empty.txt"), 0u);

    // Exactly 5,000,000 bytes is accepted. One byte more is refused, and no file is created.
    ASSERT_TRUE(save("big.txt", std::string(5'000'000, 'b')));
    EXPECT_EQ(fs::file_size(desktop.downloads() / "big.txt"), 5'000'000u);
    EXPECT_EQ(save("bigger.txt", std::string(5'000'001, 'b')).error(),
              "Scrivlet refused an invalid file export");
    EXPECT_FALSE(fs::exists(desktop.downloads() / "bigger.txt"));
}

TEST_F(FileExport, SavingAgainReplacesTheFile) {
    const auto first = save("same.json", "{\"a\":1,\"long\":true}");
    // The shorter second content must leave no tail of the first, so the existing file is
    // truncated or replaced, not overwritten in place.
    const auto second = save("same.json", "{}");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.value(), second.value());
    EXPECT_EQ(read_file(desktop.downloads() / "same.json"), "{}");
}

// Whatever sits at the name, the write stays a regular file directly in Downloads.
TEST_F(FileExport, NeverWritesThroughWhatIsPlantedAtTheName) {
    const fs::path outside = desktop.root() / "outside.txt";
    { std::ofstream(outside) << "keep"; }
    fs::create_symlink(outside, desktop.downloads() / "link.txt");
    fs::create_directory(desktop.downloads() / "folder.txt");
    // A link, a directory and a FIFO are each planted at an allowed name. Each save must fail, and
    // the file outside Downloads must keep its text.
    ASSERT_EQ(mkfifo((desktop.downloads() / "pipe.txt").c_str(), 0600), 0);
    for (const char* name : {"link.txt", "folder.txt", "pipe.txt"})
        EXPECT_EQ(save(name).error(), "Unable to save the file in Downloads") << name;
    EXPECT_EQ(read_file(outside), "keep");
}

TEST_F(FileExport, ReportsAMissingDownloadsFolder) {
    // No configured Downloads folder gives the access error. A configured folder that is missing
    // gives the save error and is not created.
    EXPECT_EQ(save_local_text_file(platform::FixedPaths(std::nullopt, std::nullopt), "a.txt", "x")
                  .error(),
              "Unable to access the Downloads folder");
    fs::remove_all(desktop.downloads());
    EXPECT_EQ(save("a.txt").error(), "Unable to save the file in Downloads");
    EXPECT_FALSE(fs::exists(desktop.downloads())) << "the folder itself is not created";
}

// The real path service: XDG_DOWNLOAD_DIR of user-dirs.dirs, one scrivlet-command each.
TEST_F(FileExport, ScrivletCommandWritesIntoTheXdgDownloadsFolder) {
    // 4,000,000 bytes go through standard input. The answer is the written path as a JSON string.
    const std::string content(4'000'000, 'c');
    const auto saved =
        desktop.run({"save_local_text_file", "-"},
                    "{\"filename\":\"scrivlet-command.sh\",\"content\":\"" + content + "\"}");
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "\"" + (desktop.downloads() / "scrivlet-command.sh").string() + "\"\n");
    EXPECT_EQ(read_file(desktop.downloads() / "scrivlet-command.sh"), content);

    const auto refused =
        desktop.run({"save_local_text_file", R"({"filename":"../escape.txt","content":"x"})"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Scrivlet refused an invalid file export\n");
}

// Where user-dirs.dirs names no download folder, ~/Downloads stands in when it exists.
TEST(DownloadsFolder, FallsBackToTheHomeDownloadsFolder) {
    // The cases are no user-dirs.dirs at all, and one that names only another folder. Both must
    // fall back to the home Downloads folder.
    for (const char* user_dirs : {"", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"}) {
        SCOPED_TRACE(user_dirs);
        test::StubDesktop desktop;
        const fs::path config = desktop.root() / "config" / "user-dirs.dirs";
        if (*user_dirs)
            std::ofstream(config) << user_dirs;
        else
            fs::remove(config);
        const std::string args = R"({"filename":"a.txt","content":"x"})";
        const auto saved = desktop.run({"save_local_text_file", args});
        EXPECT_EQ(saved.status, 0) << saved.err;
        EXPECT_EQ(read_file(desktop.downloads() / "a.txt"), "x");

        fs::remove_all(desktop.downloads());
        // Once the fallback folder is gone, the command reports the access error, not the save
        // error.
        const auto refused = desktop.run({"save_local_text_file", args});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, "Unable to access the Downloads folder\n");
    }
}

TEST_F(FileExport, OpenDataFolderCreatesTheFolderAndHandsItToXdgOpen) {
    // Without xdg-open, the command fails, yet the data folder has already been created.
    const auto without_opener = desktop.run({"open_data_folder"});
    EXPECT_EQ(without_opener.status, 1);
    EXPECT_EQ(without_opener.err, "Unable to open local data folder\n");
    EXPECT_TRUE(fs::is_directory(desktop.data_dir()));

    fs::remove_all(desktop.data_dir());
    desktop.add_recorder("xdg-open");
    const auto opened = desktop.run({"open_data_folder"});
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, "null\n");
    EXPECT_TRUE(fs::is_directory(desktop.data_dir()));
    const auto records = desktop.wait_for_records(1);
    ASSERT_EQ(records.size(), 1u);
    // xdg-open receives the data folder path as its single argument.
    EXPECT_EQ(records[0], (std::vector<std::string>{(desktop.bin() / "xdg-open").string(),
                                                    desktop.data_dir().string()}));
}

} // namespace
} // namespace scrivlet
