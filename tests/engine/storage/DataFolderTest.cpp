/*
 * Checks which folder DataFolder picks for the game's data, how it gets that folder ready, and how
 * it creates, finds and deletes empty marker files there. DataFolder keeps its state in static
 * functions, so the fixture points it at a folder under the test's root first, and a later Init
 * replaces that choice even when it fails. The tests compare the returned value, what is really on
 * disk, and the log, where "file" lines record operations that were carried out and "error" lines
 * those that were refused or failed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <unistd.h>

#include "support/Posix.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageFixture.h"
#include "support/EnvVar.h"

namespace fs = std::filesystem;
using engine::DataFolder;

namespace {

// Gives a test a DataFolder that is already running in root / "data", with folder as the path to
// look behind its back on disk.
class DataFolderTest : public StorageFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the folder below is built from its root.
        StorageFixture::SetUp();
        folder = root / "data";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // folder that did not start.
        ASSERT_TRUE(DataFolder::Init(folder));
    }

    fs::path folder;
};

// A plain TEST, because DefaultPath works from the environment and needs no Init. It has its own
// suite name since GoogleTest refuses TEST and TEST_F in one suite.
TEST(DataFolderDefault, FollowsXdgDataHomeThenHome) {
    BUDDY_POSIX_ONLY("the XDG folders (Windows keeps the data in %APPDATA%)");
    EnvVar xdg("XDG_DATA_HOME");
    EnvVar home("HOME");
    home.Set("/home/player");
    xdg.Set("/data/xdg");
    EXPECT_EQ(DataFolder::DefaultPath(), fs::path("/data/xdg/buddy"));
    xdg.Set("relative/xdg"); // not a valid base folder: ignored
    EXPECT_EQ(DataFolder::DefaultPath(), fs::path("/home/player/.local/share/buddy"));
    // No value at all must lead to the same fallback under HOME as the relative one above.
    xdg.Set(nullptr);
    EXPECT_EQ(DataFolder::DefaultPath(), fs::path("/home/player/.local/share/buddy"));
}

TEST_F(DataFolderTest, InitCreatesNestedFoldersAndMakesThemAbsolute) {
    EXPECT_TRUE(DataFolder::IsReady());
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_TRUE(fs::is_directory(folder));

    // The empty last part makes the path end in a separator. Path() must come back without it,
    // since fs::path holds "still/" and "still" to be different.
    ASSERT_TRUE(DataFolder::Init(root / "deep" / "er" / "still" / ""));
    EXPECT_EQ(DataFolder::Path(), root / "deep" / "er" / "still");
    EXPECT_EQ(DataFolder::Join("Player-prev (1).txt"), root / "deep" / "er" / "still" / "Player-prev (1).txt");

    const fs::path cwd = fs::current_path();
    fs::current_path(root);
    // The result is kept and asserted only after the working folder is restored: an ASSERT failing
    // in between would return at once and leave the whole test process in root.
    const bool ok = DataFolder::Init("relative");
    fs::current_path(cwd);
    ASSERT_TRUE(ok);
    // The working folder has changed back by now, so the path must have been made absolute during
    // Init.
    EXPECT_EQ(DataFolder::Path(), root / "relative");
    // The write test leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(root / "relative"));
}

// A run killed during its write test leaves the probe behind; the next start sweeps it, and
// nothing else.
TEST_F(DataFolderTest, InitSweepsProbesLeftByKilledRuns) {
    WriteFile(folder / ".write-test-Ab12Cd", "ok");
    // Six characters follow the prefix in the swept name and seven in this one, so sharing the
    // prefix is not enough to be removed.
    WriteFile(folder / ".write-test-notmine", "keep");
    WriteFile(folder / "RuntimeInitialize.txt", "");
    ASSERT_TRUE(DataFolder::Init(folder));
    EXPECT_FALSE(fs::exists(folder / ".write-test-Ab12Cd"));
    EXPECT_TRUE(fs::exists(folder / ".write-test-notmine"));
    EXPECT_TRUE(fs::exists(folder / "RuntimeInitialize.txt"));
}

TEST_F(DataFolderTest, UnusableFolderIsAnErrorAndNothingIsWritten) {
    WriteFile(root / "file", "");
    std::string error;
    // The parent is a regular file, so this folder cannot be made even by the superuser, whom
    // permissions would not stop.
    EXPECT_FALSE(DataFolder::Init(root / "file" / "sub", &error));
    EXPECT_NE(error.find((root / "file" / "sub").string()), std::string::npos) << error;
    EXPECT_EQ(Lines("error").size(), 1u);
    // The fixture had a working folder set up. A failed Init must drop it, not carry on with the
    // earlier one.
    EXPECT_FALSE(DataFolder::IsReady());
    EXPECT_TRUE(DataFolder::Path().empty());

    // No folder: every operation fails and nothing lands in the working folder or at "/".
    const fs::path cwd = fs::current_path();
    fs::current_path(root);
    EXPECT_FALSE(DataFolder::CreateEmpty("RuntimeInitialize.txt"));
    EXPECT_FALSE(DataFolder::Exists("RuntimeInitialize.txt"));
    // Empty and not the bare name, which the caller would resolve against the working folder.
    EXPECT_TRUE(DataFolder::Join("RuntimeInitialize.txt").empty());
    fs::current_path(cwd);
    EXPECT_FALSE(fs::exists(root / "RuntimeInitialize.txt"));
    EXPECT_FALSE(fs::exists("/RuntimeInitialize.txt"));
    EXPECT_TRUE(Lines("file").empty());

    EXPECT_FALSE(DataFolder::Init(root / "file", &error)); // exists, but no folder
    EXPECT_NE(error.find((root / "file").string()), std::string::npos) << error;
    EXPECT_FALSE(DataFolder::IsReady());
}

TEST_F(DataFolderTest, ReadOnlyFolderIsReadAndRefusesWrites) {
    BUDDY_POSIX_ONLY("file permissions as chmod sets them (under wine, run as root, they bind nothing either)");
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    fs::create_directory(root / "locked");
    WriteFile(root / "locked" / "RuntimeInitialize.txt", "");
    // Without write permission the folder can be searched but nothing in it added or removed, so
    // the marker has to be written before this.
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // Being unable to write is no reason to fail: Init succeeds with one error line, and what is
    // there can still be read.
    EXPECT_TRUE(DataFolder::Init(root / "locked"));
    ASSERT_EQ(Lines("error").size(), 1u);
    EXPECT_NE(Lines("error")[0].find("not writable"), std::string::npos) << Lines("error")[0];
    EXPECT_TRUE(DataFolder::Exists("RuntimeInitialize.txt"));
    // On POSIX a delete needs write permission on the folder, not on the file, so it fails
    // although the file itself is writable.
    EXPECT_FALSE(DataFolder::Delete("RuntimeInitialize.txt"));
    EXPECT_FALSE(DataFolder::CreateEmpty("Player-prev (1).txt"));
    EXPECT_TRUE(DataFolder::Exists("RuntimeInitialize.txt"));
    std::string error;
    EXPECT_FALSE(DataFolder::Init(root / "locked" / "sub", &error));
}

TEST_F(DataFolderTest, CreateExistsDelete) {
    const std::string names[] = {"RuntimeInitialize.txt", "Player-prev (1).txt"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataFolder::Exists(name));
        ASSERT_TRUE(DataFolder::CreateEmpty(name));
        EXPECT_TRUE(DataFolder::Exists(name));
        EXPECT_TRUE(fs::is_regular_file(folder / name));

        // Some content first, so that size 0 afterwards shows the old file was really replaced.
        WriteFile(folder / name, "left over");
        ASSERT_TRUE(DataFolder::CreateEmpty(name)); // replaces with an empty file
        EXPECT_EQ(fs::file_size(folder / name), 0u);

        EXPECT_TRUE(DataFolder::Delete(name));
        EXPECT_FALSE(DataFolder::Exists(name));
        EXPECT_TRUE(DataFolder::Delete(name)); // missing is no error
    }
    EXPECT_TRUE(Lines("error").empty());

    std::vector<std::string> bodies;
    for (const auto& line : Lines("file")) bodies.push_back(Body(line));
    // Two creates and one delete for each name: the second Delete succeeds but removes nothing, so
    // it leaves no line.
    const std::vector<std::string> expected = {
        R"("event":"file","op":"create","name":"RuntimeInitialize.txt"})",
        R"("event":"file","op":"create","name":"RuntimeInitialize.txt"})",
        R"("event":"file","op":"delete","name":"RuntimeInitialize.txt"})",
        R"("event":"file","op":"create","name":"Player-prev (1).txt"})",
        R"("event":"file","op":"create","name":"Player-prev (1).txt"})",
        R"("event":"file","op":"delete","name":"Player-prev (1).txt"})",
    };
    EXPECT_EQ(bodies, expected);
}

TEST_F(DataFolderTest, NamesThatCouldLeaveTheFolderAreRefused) {
    WriteFile(root / "victim", "keep me");
    // The last name needs its length, 6 + 1 + 4 = 11: without it the string would stop at the null
    // byte and become the valid name "victim". The backslash counts as a separator on Windows.
    const std::string names[] = {
        "", ".", "..", "../victim", "sub/file", "/RuntimeInitialize.txt", (root / "victim").string(),
        "..\\victim", std::string("victim\0.txt", 11),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const size_t errors = Lines("error").size();
        EXPECT_FALSE(DataFolder::IsValidName(name));
        EXPECT_FALSE(DataFolder::CreateEmpty(name));
        EXPECT_FALSE(DataFolder::Exists(name));
        EXPECT_FALSE(DataFolder::Delete(name));
        EXPECT_TRUE(DataFolder::Join(name).empty());
        // CreateEmpty, Exists, Delete and Join each report the bad name; IsValidName only answers.
        EXPECT_EQ(Lines("error").size(), errors + 4);
    }
    EXPECT_EQ(ReadFile(root / "victim"), "keep me");
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(Lines("file").empty());
    EXPECT_TRUE(DataFolder::IsValidName("a..b")); // dots inside a name are harmless
}

TEST_F(DataFolderTest, CreateNeverWritesThroughALink) {
    BUDDY_POSIX_ONLY("a symbolic link in the folder");
    WriteFile(root / "victim", "keep me");
    fs::create_symlink(root / "victim", folder / "RuntimeInitialize.txt");
    EXPECT_TRUE(DataFolder::Exists("RuntimeInitialize.txt"));
    // An ordinary open for writing would follow the link and empty the victim. The create is
    // refused, although a regular file in the same place would be replaced.
    EXPECT_FALSE(DataFolder::CreateEmpty("RuntimeInitialize.txt"));
    EXPECT_EQ(ReadFile(root / "victim"), "keep me");
    EXPECT_EQ(Lines("error").size(), 1u);

    // Deleting removes the link, not what it points to.
    EXPECT_TRUE(DataFolder::Delete("RuntimeInitialize.txt"));
    EXPECT_FALSE(DataFolder::Exists("RuntimeInitialize.txt"));
    EXPECT_EQ(ReadFile(root / "victim"), "keep me");
}

TEST_F(DataFolderTest, FailedCreateOrDeleteIsReportedNotTraced) {
    BUDDY_POSIX_ONLY("a FIFO in the folder");
    fs::create_directory(folder / "Player-prev (1).txt");
    fs::create_directory(folder / "RuntimeInitialize.txt");
    // The file inside is what makes the delete fail, since the standard remove call also takes an
    // empty folder.
    WriteFile(folder / "RuntimeInitialize.txt" / "inside", "");
    EXPECT_FALSE(DataFolder::CreateEmpty("Player-prev (1).txt"));
    EXPECT_FALSE(DataFolder::Delete("RuntimeInitialize.txt"));
    // A FIFO nobody reads would block an ordinary open for writing for ever.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    EXPECT_FALSE(DataFolder::CreateEmpty("fifo"));
    // One line each for the create over a folder, the delete of a full folder and the create over
    // the FIFO.
    EXPECT_EQ(Lines("error").size(), 3u);
    EXPECT_TRUE(Lines("file").empty());
    // Removing a FIFO does not open it, so this cannot block.
    EXPECT_TRUE(DataFolder::Delete("fifo"));
}

} // namespace
