/*
 * Builds scenes from JSON text and checks that story components with too few or empty dialogue
 * events are refused, with an error pointing at the right place. Where takes the "@" mark out of
 * the text and returns the position prefix the error must begin with. The remaining tests check
 * that long enough lists load, and that the main scene does too.
 */
#include <gtest/gtest.h>
#include <memory>

#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "story/IntroSequencer.h"
#include "story/QuitButtonHandler.h"
#include "support/EngineFixture.h"
#include "support/ScopedContentFolder.h"
#include "support/Where.h"

namespace {

// Story components placed by scene text, with the game's own dialogue events.
class StoryContentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Comes after the base SetUp, whose reset clears the asset cache.
        content = std::make_unique<ScopedContentFolder>(BUDDY_TEST_CONTENT);
    }
    void TearDown() override {
        // The scene is shut down first, while the content folder it was built from is still set.
        EngineFixture::TearDown();
        content.reset();
    }
    std::unique_ptr<ScopedContentFolder> content;
};


// The inner quotes are part of the value, so it can be pasted into a list as a JSON string.
const std::string E = "\"dialogue/intro_hello.json\"";

TEST_F(StoryContentTest, ListsTooShortForTheStepsRefuseTheScene) {
    // In the first case the mark is the 48th character of the second line, so the error must begin
    // with "s.json:2:48: ". Where the list is missing altogether there is nothing to point at, and
    // the mark sits on the type's value instead: "s.json:2:12: ".
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"{\"objects\": [{\"name\": \"Intro\", \"components\": [\n"
         "  {\"type\": \"IntroSequencer\", \"dialogueEvents\": @[" + E + "]}]}]}",
         "IntroSequencer.dialogueEvents: needs 2 dialogue events (entries 0 to 1), has 1"},
        {"{\"objects\": [{\"name\": \"Intro\", \"components\": [\n"
         "  {\"type\": @\"IntroSequencer\"}]}]}",
         "needs 2 dialogue events (entries 0 to 1), has 0"},
        {"{\"objects\": [{\"name\": \"Intro\", \"components\": [\n"
         "  {\"type\": \"IntroSequencer\", \"dialogueEvents\": @[" + E + ", null]}]}]}",
         "entry 1 is empty"},
        {"{\"objects\": [{\"name\": \"Quit\", \"components\": [\n"
         "  {\"type\": \"QuitButtonHandler\", \"dialogueEvents\": @[" + E + ", " + E + ", " + E + "]}]}]}",
         "QuitButtonHandler.dialogueEvents: needs 4 dialogue events (entries 0 to 3), has 3"},
        {"{\"objects\": [{\"name\": \"Pointer\", \"components\": [\n"
         "  {\"type\": @\"PointerAwayRemarks\"}]}]}",
         "PointerAwayRemarks.dialogueEvents: holds no remark"},
        {"{\"objects\": [{\"name\": \"Pointer\", \"components\": [\n"
         "  {\"type\": \"PointerAwayRemarks\", \"dialogueEvents\": @[" + E + ", null]}]}]}",
         "PointerAwayRemarks.dialogueEvents: entry 1 names no dialogue event"},
    };
    for (const Case& c : cases) {
        // A copy, because Where erases the mark and the case is const. The parser must get the
        // text without it.
        std::string text = c.text;
        const std::string where = Where(text, "s.json");
        SCOPED_TRACE(text);
        try {
            engine::SceneLoader::Build(engine::JsonDocument::Parse(text, "s.json"));
            ADD_FAILURE() << "built";
        } catch (const engine::ContentError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.substr(0, where.size()), where) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
        // A refused scene must leave no objects behind. The cases also run without a reset between
        // them, so a leftover would reach the next one.
        EXPECT_EQ(engine::GameObject::Find("Intro"), nullptr);
        EXPECT_EQ(engine::GameObject::Find("Pointer"), nullptr);
    }
}

TEST_F(StoryContentTest, LongEnoughListsLoad) {
    // Three events where two are needed: a longer list is accepted and kept whole. The plain
    // Sequencer loads without any list.
    std::string text = "{\"objects\": [{\"name\": \"Intro\", \"components\": [\n"
                       "  {\"type\": \"IntroSequencer\", \"dialogueEvents\": [" + E + ", " + E + ", " + E + "]}]},\n"
                       "  {\"name\": \"Link\", \"components\": [{\"type\": \"Sequencer\"}]}]}";
    engine::SceneLoader::Build(engine::JsonDocument::Parse(text, "s.json"));
    ASSERT_NE(engine::GameObject::Find("Intro"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Intro")->GetComponent<IntroSequencer>()->dialogueEvents.size(), 3u);
}

// The game's own scene gives every story component what its steps play.
TEST_F(StoryContentTest, TheMainSceneLoads) {
    engine::SceneLoader::Load("scenes/Main.json");
    engine::GameObject* intro = engine::GameObject::Find("Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetComponent<IntroSequencer>()->initialButtons.size(), 2u);
    // The reference to the button must have been resolved to a live component, not just named in
    // the scene.
    EXPECT_NE(engine::GameObject::Find("Quit Handling")->GetComponent<QuitButtonHandler>()->quitButton.Get(), nullptr);
}

} // namespace
