/*
 * Checks the typed asset cache against a folder of fixture files. The fixture registers a loader
 * that counts its calls, so a test can tell a cached result from a fresh load. The failure tests
 * swap in loaders that return null, throw or ask for the same asset again, and compare the
 * resulting ContentError text. A loader registered later for the same type replaces the one before
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "support/ScopedContentFolder.h"

using engine::Assets;
using engine::ContentError;
using engine::ContentFolder;

namespace {

struct TextAsset {
    std::string text;
};
// No loader is registered for this type here, so loading it must report that.
struct UnregisteredAsset {};

// Points the content folder at the fixtures for the test and puts it back afterwards.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override lasts as long as this object, and TearDown resets it to put the folder
        // back.
        content = std::make_unique<ScopedContentFolder>(std::string(BUDDY_TEST_FIXTURES) + "/content");
        loads_ = 0;
        // The loader captures the fixture to count its calls, so it belongs to the current test.
        // SetUp registers a new one for the next test.
        Assets::RegisterLoader<TextAsset>([this](const std::string& path) {
            ++loads_;
            return std::make_shared<TextAsset>(TextAsset{ContentFolder::Instance().ReadText(path)});
        });
    }
    void TearDown() override {
        content.reset();
    }

    // Returns the message of a ContentError, or "no error" if the load succeeds. Other exception
    // types are not caught and fail the test, so this also checks that failures arrive as
    // ContentError.
    static std::string ErrorOf(const std::function<void()>& load) {
        try {
            load();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }

    std::unique_ptr<ScopedContentFolder> content;
    int loads_ = 0;
};

} // namespace

TEST_F(AssetsTest, LoadsEachAssetOnce) {
    auto a = Assets::Load<TextAsset>("text/hello.txt");
    auto b = Assets::Load<TextAsset>("text/hello.txt");
    auto c = Assets::Load<TextAsset>("./text//hello.txt");  // the same file, written differently
    EXPECT_EQ(a->text, "hello\n");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(loads_, 1);
    // Here the '#' is part of the file's real name, as the loader reads the path unchanged.
    EXPECT_EQ(Assets::Load<TextAsset>("Audio/SFX/munch#1.wav")->text, "RIFF");
    EXPECT_EQ(loads_, 2);

    Assets::Clear();
    auto d = Assets::Load<TextAsset>("text/hello.txt");
    EXPECT_EQ(loads_, 3);
    // Since a still holds the old object, the new one cannot reuse its address, and the comparison
    // really proves a second load.
    EXPECT_NE(a, d);
    EXPECT_EQ(a->text, "hello\n");  // holders keep theirs
}

TEST_F(AssetsTest, FailuresNameThePath) {
    const std::string root = std::string(BUDDY_TEST_FIXTURES) + "/content/";
    EXPECT_EQ(ErrorOf([] { Assets::Load<TextAsset>("Sprites/none.png"); }), root + "Sprites/none.png: missing asset");
    EXPECT_EQ(ErrorOf([] { Assets::Load<TextAsset>("../secret.txt"); }),
              root + "../secret.txt: content path may not use \"..\"");
    EXPECT_NE(ErrorOf([] { Assets::Load<UnregisteredAsset>("text/hello.txt"); }).find("no loader"), std::string::npos);

    // A loader that returns null counts as a failed load and does not hand the caller an empty
    // pointer.
    Assets::RegisterLoader<TextAsset>([](const std::string&) -> std::shared_ptr<TextAsset> { return nullptr; });
    EXPECT_EQ(ErrorOf([] { Assets::Load<TextAsset>("text/hello.txt"); }), root + "text/hello.txt: cannot load");
    // An exception from the loader is turned into a ContentError, with its own text added after
    // the path.
    Assets::RegisterLoader<TextAsset>([](const std::string&) -> std::shared_ptr<TextAsset> {
        throw std::runtime_error("bad header");
    });
    EXPECT_EQ(ErrorOf([] { Assets::Load<TextAsset>("text/hello.txt"); }), root + "text/hello.txt: cannot load: bad header");
    EXPECT_EQ(Assets::CachedCount(), 0u);  // failures are not cached
}

TEST_F(AssetsTest, AnAssetThatNeedsItselfIsAnError) {
    // Without a guard this loader would call itself for the same path until the stack ran out.
    Assets::RegisterLoader<TextAsset>([](const std::string& path) { return Assets::Load<TextAsset>(path); });
    EXPECT_NE(ErrorOf([] { Assets::Load<TextAsset>("text/hello.txt"); }).find("needs itself"), std::string::npos);
    // The failed load leaves nothing behind: a good loader works afterwards.
    Assets::RegisterLoader<TextAsset>([](const std::string&) { return std::make_shared<TextAsset>(TextAsset{"ok"}); });
    // The same path as the failed load: if it were still marked as being loaded, this would report
    // "needs itself" again.
    EXPECT_EQ(Assets::Load<TextAsset>("text/hello.txt")->text, "ok");
}

TEST_F(AssetsTest, APartOfAFileLoadsWhenTheFileExists) {
    // This loader returns its path as the text, which shows that it receives the part name too.
    // The existence check uses what stands before the '#', so text/hello.txt passes and
    // text/none.txt is reported missing.
    Assets::RegisterLoader<TextAsset>([](const std::string& path) { return std::make_shared<TextAsset>(TextAsset{path}); });
    EXPECT_EQ(Assets::Load<TextAsset>("text/hello.txt#first")->text, "text/hello.txt#first");
    EXPECT_NE(ErrorOf([] { Assets::Load<TextAsset>("text/none.txt#first"); }).find("missing asset"), std::string::npos);
}
