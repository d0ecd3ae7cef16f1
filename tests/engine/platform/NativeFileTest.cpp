/*
 * Exercises real files on disk, plus the UTF-8 conversion of paths and environment values. The
 * fixture makes a folder before the test body runs, and the file tests build their paths below it.
 * Handles come from static factories and are asked IsOpen before use, while failures come back as
 * text to print. Contents reads through a standard stream, so results are confirmed by something
 * other than the code under test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/RegularFile.h"
#include "engine/platform/Environment.h"
#include "engine/platform/NativeFile.h"
#include "engine/platform/Utf8Path.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::NativeFile;
using engine::Utf8Path;

namespace {

// Binary mode keeps a "\r\n" visible on Windows instead of folding it into "\n". A file that
// cannot be opened gives an empty string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What an open file is; Other when it did not open or cannot say.
NativeFile::Kind KindOf(NativeFile& file, std::uint64_t& size) {
    NativeFile::Kind kind = NativeFile::Kind::Other;
    // gtest's fatal assertions need a function returning void, so a failure is recorded here and
    // the if keeps Stat off a file that did not open.
    EXPECT_TRUE(file.IsOpen()) << file.Error();
    if (file.IsOpen()) {
        EXPECT_TRUE(file.Stat(kind, size)) << file.Error();
    }
    return kind;
}

// Everything below runs in a folder named in Chinese: on Windows every call must take it whole.
class NativeFileTest : public ::testing::Test {
protected:
    // Must stay declared before folder, whose initialiser calls Root(): members are initialised in
    // declaration order.
    TempFolder temp;
    fs::path folder = temp.Root() / Utf8Path::From("游戏");
    void SetUp() override { fs::create_directory(folder); }
};

TEST(Utf8PathTest, ChineseNamesSurviveTheRoundTrip) {
    const std::string text = "C:/用户张伟/AppData/游戏 1.txt";
    EXPECT_EQ(Utf8Path::Text(Utf8Path::From(text)), text);
    EXPECT_EQ(Utf8Path::Text(Utf8Path::From(text).filename()), "游戏 1.txt");
}

TEST(EnvironmentTest, ValuesAreUtf8BothWays) {
    engine::Environment::Set("BUDDY_TEST_VALUE", "数据");
    EXPECT_EQ(engine::Environment::Get("BUDDY_TEST_VALUE"), "数据");
    engine::Environment::Set("BUDDY_TEST_VALUE", "");
    EXPECT_EQ(engine::Environment::Get("BUDDY_TEST_VALUE"), "");
}

TEST_F(NativeFileTest, WrittenSyncedAndReadBackWhole) {
    const fs::path file = folder / Utf8Path::From("存档.bin");
    NativeFile out = NativeFile::Create(file);
    ASSERT_TRUE(out.IsOpen()) << out.Error();
    ASSERT_TRUE(out.WriteAll("line\nnext\n", 10));
    ASSERT_TRUE(out.Sync()) << out.Error();
    ASSERT_TRUE(out.Close()) << out.Error();

    NativeFile in = NativeFile::OpenToRead(file);
    std::uint64_t size = 0;
    EXPECT_EQ(KindOf(in, size), NativeFile::Kind::Regular);
    EXPECT_EQ(size, 10u);
    char buffer[16] = {};
    // Four bytes from offset 5, just past "line\n". The Read below still returns all 10 bytes, so
    // ReadAt must not move the position Read goes on from.
    EXPECT_EQ(in.ReadAt(buffer, 4, 5), 4);
    EXPECT_EQ(std::string(buffer, 4), "next");
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 10);
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 0);
}

TEST_F(NativeFileTest, MissingFilesAndFoldersAreToldApart) {
    NativeFile missing = NativeFile::OpenToRead(folder / "none");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_TRUE(missing.Missing());
    EXPECT_FALSE(missing.Error().empty());

    // Opening a folder succeeds; Stat is what tells it from a file.
    NativeFile dir = NativeFile::OpenToRead(folder);
    std::uint64_t size = 0;
    EXPECT_EQ(KindOf(dir, size), NativeFile::Kind::Folder);
    EXPECT_EQ(NativeFile::Describe(NativeFile::Kind::Folder), "is a folder, not a file");

    std::string error;
    bool gone = false;
    // Removing an absent file returns false but sets gone, so a caller can tell "already gone"
    // from a real failure.
    EXPECT_FALSE(NativeFile::Remove(folder / "none", error, gone));
    EXPECT_TRUE(gone);
}

// What a settings save does: a new file renamed over the old one, which is there.
TEST_F(NativeFileTest, ReplaceTakesThePlaceOfAnExistingFile) {
    const fs::path target = folder / Utf8Path::From("设置.json");
    const fs::path temp = folder / Utf8Path::From("设置.json.tmp");
    // The unnamed streams close at the end of their statements, so both files are complete and
    // closed before Replace runs.
    std::ofstream(target, std::ios::binary) << "old";
    std::ofstream(temp, std::ios::binary) << "new";
    std::string error;
    ASSERT_TRUE(NativeFile::Replace(temp, target, error)) << error;
    EXPECT_EQ(Contents(target), "new");
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(NativeFile::SyncFolder(folder, error)) << error;
}

TEST_F(NativeFileTest, UniqueFilesNeverShareAName) {
    NativeFile a = NativeFile::CreateUnique(folder, ".probe-");
    NativeFile b = NativeFile::CreateUnique(folder, ".probe-");
    ASSERT_TRUE(a.IsOpen() && b.IsOpen()) << a.Error() << b.Error();
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(a.Path().parent_path(), folder);
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(Utf8Path::Text(a.Path().filename()).rfind(".probe-", 0), 0u);
}

// Streams are binary everywhere: a log or trace line ends in "\n" alone, also on Windows.
TEST_F(NativeFileTest, StreamsKeepTheirLineEnds) {
    const fs::path file = folder / Utf8Path::From("日志.txt");
    std::string error;
    std::FILE* out = engine::RegularFile::OpenOutput(Utf8Path::Text(file), false, error);
    ASSERT_NE(out, nullptr);
    std::fputs("one\ntwo\n", out);
    std::fclose(out);
    std::FILE* more = engine::RegularFile::OpenOutput(Utf8Path::Text(file), true, error);
    ASSERT_NE(more, nullptr);
    std::fputs("three\n", more);
    std::fclose(more);
    // 4 + 4 + 6 = 14 bytes; translated line ends would make it 17.
    EXPECT_EQ(Contents(file), "one\ntwo\nthree\n");
}

} // namespace
