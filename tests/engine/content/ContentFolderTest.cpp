/*
 * Checks that a ContentFolder hands out only files inside its root, and how it reports the rest.
 * The fixture builds a small tree on disk for each test, with one file outside the root and, where
 * the system permits, symbolic links to the outside and to a folder within. Refused paths must
 * fail in the same way through TryResolve, Exists and ReadText. A last test reads the checked-in
 * fixtures to cover unusual file names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"

namespace fs = std::filesystem;
using engine::ContentError;
using engine::ContentFolder;

namespace {

// A content folder beside a secret file, with links leading in and out of it.
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs at the same time out of each other's
        // folders.
        base_ = fs::temp_directory_path() / ("buddy-content-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id may have left, so the listing test sees only
        // the files written here.
        fs::remove_all(base_);
        fs::create_directories(base_ / "content" / "Sprites");
        fs::create_directories(base_ / "outside");
        Write(base_ / "outside" / "secret.txt", "secret");
        Write(base_ / "content" / "Sprites" / "a.png", "png");
        // Windows (and wine) may refuse links to a player without the right: the cases that
        // need them are left out there.
        std::error_code ec;
        fs::create_directory_symlink(base_ / "outside", base_ / "content" / "out", ec);
        // Each link is tried only if the one before it worked, so `ec` keeps the first failure and
        // is not reset by a later success.
        if (!ec) fs::create_symlink(base_ / "outside" / "secret.txt", base_ / "content" / "secret_link.txt", ec);
        if (!ec) fs::create_directory_symlink(base_ / "content" / "Sprites", base_ / "content" / "SpritesLink", ec);
#ifndef _WIN32
        ASSERT_FALSE(ec) << ec.message();
#endif
        links_ = !ec;
    }
    // remove_all deletes a symbolic link itself and does not follow it.
    void TearDown() override { fs::remove_all(base_); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // when this returns. It does not create folders; the parent must exist.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path base_;
    bool links_ = false;
};

} // namespace

TEST_F(ContentFolderTest, RefusesPathsThatLeaveTheFolder) {
    const ContentFolder folder(base_ / "content");
    // "a/../Sprites/a.png" would end inside the folder and is refused all the same: a ".." part is
    // not worked out, it is turned down. The empty path and "." name the folder itself, which is
    // no file.
    std::vector<const char*> refused = {
        "../x", "/etc/passwd", "a/../../x", "a/../Sprites/a.png", "..", "Sprites\\a.png", "", ".", "./",
        "../outside/secret.txt",
    };
    if (links_) refused.insert(refused.end(), {"out/secret.txt", "secret_link.txt"});
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(folder.TryResolve(path));
        EXPECT_FALSE(folder.Exists(path));
        EXPECT_THROW(folder.ReadText(path), ContentError);
    }
    if (!links_) return;
    try {
        folder.ReadText("out/secret.txt");
    } catch (const ContentError& e) {
        // The error gives the path as it was asked for under the root, not the place the link
        // leads to.
        EXPECT_EQ(e.File(), (base_ / "content").string() + "/out/secret.txt");
        EXPECT_NE(e.Message().find("outside the content folder"), std::string::npos) << e.what();
    }
}

TEST_F(ContentFolderTest, ResolvesPathsInsideTheFolder) {
    const ContentFolder folder(base_ / "content");
    EXPECT_EQ(folder.ReadText("Sprites/a.png"), "png");
    EXPECT_EQ(folder.ReadText("./Sprites//a.png"), "png");
    // The normalized form drops the leading "./" and the doubled slash, so both spellings come out
    // as one name.
    EXPECT_EQ(folder.TryResolve("./Sprites//a.png").normalized, "Sprites/a.png");
    // A link that stays inside is fine.
    if (links_) {
        EXPECT_EQ(folder.ReadText("SpritesLink/a.png"), "png");
    }
    EXPECT_EQ(folder.ReadBytes("Sprites/a.png"), (std::vector<uint8_t>{'p', 'n', 'g'}));
    EXPECT_TRUE(folder.Exists("Sprites/a.png"));
    EXPECT_FALSE(folder.Exists("Sprites"));  // a folder is not a file
    EXPECT_EQ(folder.ListFiles("Sprites"), (std::vector<std::string>{"a.png"}));
}

TEST_F(ContentFolderTest, MissingFilesAreErrorsNamingThePath) {
    const ContentFolder folder(base_ / "content");
    try {
        folder.ReadText("Sprites/none.png");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), (base_ / "content").string() + "/Sprites/none.png: file not found");
        // The fault concerns the file as a whole, so there is no line or column to give.
        EXPECT_FALSE(e.HasPosition());
    }
    EXPECT_THROW(folder.ReadText("Sprites"), ContentError);
}

// A '#' or a space is an ordinary character of the name and must not cut it short or need
// escaping.
TEST(ContentFolder, NamesWithSpacesAndHashesAreFine) {
    const ContentFolder folder(std::string(BUDDY_TEST_FIXTURES) + "/content");
    EXPECT_EQ(folder.ReadText("Audio/SFX/munch#1.wav"), "RIFF");
    EXPECT_EQ(folder.ReadText("Sprites/Buddy/head round.txt"), "round");
    EXPECT_EQ(folder.DisplayPath("text/hello.txt"), std::string(BUDDY_TEST_FIXTURES) + "/content/text/hello.txt");
}
