#include <gtest/gtest.h>

#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"
#include "interaction/CursorDisplayer.h"
#include "tests/LogCapture.h"
#include "tests/interaction/InteractionFixture.h"

namespace {

class CursorDisplayerTest : public InteractionFixture {
protected:
    std::shared_ptr<engine::Sprite> MakeSprite(const char* name) {
        return std::make_shared<engine::Sprite>(nullptr, engine::PixelRect{0, 0, 12, 16}, engine::Vec2{0, 1}, 100.0f,
                                                name);
    }

    CursorDisplayer* Build(const std::string& lists) {
        auto doc = engine::JsonDocument::Parse(R"({ "objects": [ { "name": "Pointer", "components": [
            { "type": "SpriteRenderer" },
            { "type": "CursorDisplayer", "spriteRenderer": { "object": "Pointer", "component": "SpriteRenderer" })" +
                                                   lists + R"( } ] } ] })",
                                               "cursor.json");
        engine::SceneLoader::Build(doc);
        return engine::GameObject::Find("Pointer")->GetComponent<CursorDisplayer>();
    }
};

} // namespace

TEST_F(CursorDisplayerTest, WithOneSpriteEveryTypeShowsIt) {
    CursorDisplayer* d = Build("");
    d->cursorTextures = {MakeSprite("up")};
    d->cursorDownTextures = {MakeSprite("down")};
    for (CursorType type : {CursorType::Default, CursorType::NUM_CURSOR_TYPES, static_cast<CursorType>(40)}) {
        d->SetCursorDown(false, type);
        EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "up");
        d->SetCursorDown(true, type);
        EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "down");
    }
}

TEST_F(CursorDisplayerTest, ShortListsAreAContentErrorAtLoadAndRefusedAtRunTime) {
    const struct {
        const char* lists;
        const char* complaint;
    } cases[] = {
        {R"(, "cursorDownTextures": ["Sprites/UI/cursor_default_down.png"])", "cursorTextures holds 0 sprites"},
        {R"(, "cursorTextures": ["Sprites/UI/cursor_default.png"])", "cursorDownTextures holds 0 sprites"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lists);
        LogCapture log;
        CursorDisplayer* d = Build(c.lists);
        EXPECT_TRUE(log.AnyErrorContains("CursorDisplayer on \"Pointer\": " + std::string(c.complaint))) << log.errors.size();
        auto before = d->spriteRenderer->Sprite();
        d->SetCursorDown(true, CursorType::Default);
        d->SetCursorDown(true, CursorType::Default);
        EXPECT_EQ(d->spriteRenderer->Sprite(), before);
        EXPECT_TRUE(log.AnyErrorContains("no pressed sprite for cursor type 0"));
        engine::Object::Destroy(engine::GameObject::Find("Pointer"));
        Step();
    }
}

TEST_F(CursorDisplayerTest, TheCursorShowsThePressedSpriteWhileTheButtonIsHeld) {
    CursorDisplayer* d = Build("");
    d->cursorTextures = {MakeSprite("up")};
    d->cursorDownTextures = {MakeSprite("down")};
    cursor->displayer = d;
    Step();
    EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "up");
    Press();
    EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "down");
    Step();
    EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "down");
    Release();
    EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "up");
}
