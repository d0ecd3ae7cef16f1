/*
 * Checks that CursorDisplayer's sprite lists are validated while a scene is built from JSON.
 * Faulty scenes must throw a ContentError that gives file, line, column and message, and must
 * leave no object behind. A scene with sufficient lists must load, with its components present on
 * the object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "interaction/CursorDisplayer.h"
#include "interaction/MousePosChecker.h"
#include "tests/interaction/InteractionFixture.h"

namespace {

class InteractionContentTest : public InteractionFixture {};

struct ListCase {
    const char* component; // the component's JSON after its "type", on line 2 of the file
    const char* where;     // "LINE:COL" the error points at
    const char* message;
};

} // namespace

// The lists a scene fills are checked when it loads: a short one refuses the scene at the list,
// or at the component when the list is left out.
TEST_F(InteractionContentTest, ShortListsRefuseTheSceneWhereTheyAreWritten) {
    const ListCase cases[] = {
        {R"("type": "CursorDisplayer", "cursorDownTextures": ["Sprites/UI/cursor_default_down.png"])", "2:13",
         "CursorDisplayer.cursorTextures: holds 0 sprites, 1 needed (one for each cursor type)"},
        {R"("type": "CursorDisplayer", "cursorTextures": [])", "2:50",
         "CursorDisplayer.cursorTextures: holds 0 sprites, 1 needed"},
        {R"("type": "CursorDisplayer", "cursorTextures": ["Sprites/UI/cursor_default.png"])", "2:13",
         "CursorDisplayer.cursorDownTextures: holds 0 sprites, fewer than the 1 of cursorTextures"},
        {R"("type": "CursorDisplayer", "cursorTextures": ["Sprites/UI/cursor_default.png"], "cursorDownTextures": [])", "2:107",
         "CursorDisplayer.cursorDownTextures: holds 0 sprites"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string text = "{ \"objects\": [ { \"name\": \"Pointer\", \"components\": [\n  { " +
                                 std::string(c.component) + " } ] } ] }";
        try {
            engine::SceneLoader::Build(engine::JsonDocument::Parse(text, "lists.json"));
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(std::to_string(e.Line()) + ":" + std::to_string(e.Column()), c.where) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::string("lists.json:") + c.where + ": " + c.message), std::string::npos)
                << e.what();
        }
        // Nothing of a refused file stays.
        EXPECT_EQ(engine::GameObject::Find("Pointer"), nullptr);
    }
}

// Two pressed sprites for one normal sprite are accepted: the pressed list may be longer than
// cursorTextures, but not shorter.
TEST_F(InteractionContentTest, FullListsLoad) {
    const std::string text = R"({ "objects": [ { "name": "Pointer", "components": [
        { "type": "SpriteRenderer" },
        { "type": "CursorDisplayer", "cursorTextures": ["Sprites/UI/cursor_default.png"],
          "cursorDownTextures": ["Sprites/UI/cursor_default_down.png", "Sprites/UI/cursor_default.png"] },
        { "type": "MousePosChecker" } ] } ] })";
    engine::SceneLoader::Build(engine::JsonDocument::Parse(text, "lists.json"));
    engine::GameObject* o = engine::GameObject::Find("Pointer");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<CursorDisplayer>()->cursorDownTextures.size(), 2u);
    EXPECT_NE(o->GetComponent<MousePosChecker>(), nullptr);
}
