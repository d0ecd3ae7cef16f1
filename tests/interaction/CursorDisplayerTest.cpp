/*
 * Checks which sprite a CursorDisplayer shows and where it puts it. The tests load a Pointer from
 * scene JSON, or build one under the cursor by hand, and then set the sprite lists on the live
 * component. Some call SetCursorDown themselves; others hand the component to the fixture's cursor
 * and let whole frames drive it. The outcome is read back from the SpriteRenderer.
 */
#include <gtest/gtest.h>

#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"
#include "interaction/CursorDisplayer.h"
#include "tests/LogCapture.h"
#include "tests/interaction/InteractionFixture.h"

namespace {

// Starts with a comma because Build pastes it straight after the spriteRenderer entry.
constexpr const char* kLists =
    R"(, "cursorTextures": ["Sprites/UI/cursor_default.png"], "cursorDownTextures": ["Sprites/UI/cursor_default_down.png"])";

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
    CursorDisplayer* d = Build(kLists);
    d->cursorTextures = {MakeSprite("up")};
    d->cursorDownTextures = {MakeSprite("down")};
    // The lists hold one entry, so NUM_CURSOR_TYPES and 40 have none of their own and must fall
    // back to that one instead of reading past the end.
    for (CursorType type : {CursorType::Default, CursorType::NUM_CURSOR_TYPES, static_cast<CursorType>(40)}) {
        d->SetCursorDown(false, type);
        EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "up");
        d->SetCursorDown(true, type);
        EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "down");
    }
}

// Lists set in code are not checked at load: a short one leaves the sprite alone and says so once.
TEST_F(CursorDisplayerTest, ListsSetShortInCodeAreRefusedAtRunTime) {
    // In the second case there is a pressed sprite, yet the empty normal list alone is enough to
    // have the press refused.
    const struct {
        size_t normal, pressed;
        bool down;
        const char* complaint;
    } cases[] = {
        {0, 1, false, "no normal sprite for cursor type 0"},
        {0, 1, true, "no pressed sprite for cursor type 0"},
        {1, 0, true, "no pressed sprite for cursor type 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complaint);
        LogCapture log;
        CursorDisplayer* d = Build(kLists);
        // Loading left one sprite in each list, so a count of 0 empties the list and a count of 1
        // keeps the loaded sprite.
        d->cursorTextures.resize(c.normal, MakeSprite("up"));
        d->cursorDownTextures.resize(c.pressed, MakeSprite("down"));
        auto before = d->spriteRenderer->Sprite();
        d->SetCursorDown(c.down, CursorType::Default);
        d->SetCursorDown(c.down, CursorType::Default);
        EXPECT_EQ(d->spriteRenderer->Sprite(), before);
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(log.AnyErrorContains(c.complaint)) << (log.errors.empty() ? "" : log.errors[0]);
        // The next round's Build looks up Pointer by name, so this one has to be gone by then.
        engine::Object::Destroy(engine::GameObject::Find("Pointer"));
        Step();
    }
}

TEST_F(CursorDisplayerTest, TheCursorShowsThePressedSpriteWhileTheButtonIsHeld) {
    CursorDisplayer* d = Build(kLists);
    d->cursorTextures = {MakeSprite("up")};
    d->cursorDownTextures = {MakeSprite("down")};
    cursor->displayer = d;
    Step();
    EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "up");
    Press();
    EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "down");
    // A frame without a new edge: the sprite follows the held button, not the press itself.
    Step();
    EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "down");
    Release();
    EXPECT_EQ(d->spriteRenderer->Sprite()->Name(), "up");
}

// The sprite's tip, not its centre, is where the cursor picks: a child renderer is placed so that
// the hotspot pixel's corner lies on the cursor's point.
TEST_F(CursorDisplayerTest, TheHotspotPixelSitsOnTheCursorsPoint) {
    engine::GameObject* pointer = engine::GameObject::Create("Sprite", &cursor->gameObject());
    auto* renderer = pointer->AddComponent<engine::SpriteRenderer>();
    auto* d = pointer->AddComponent<CursorDisplayer>();
    d->spriteRenderer = renderer;
    // 13x17 pixels, pivot in the middle, as the game's cursor PNGs load.
    auto sprite = std::make_shared<engine::Sprite>(nullptr, engine::PixelRect{0, 0, 13, 17});
    d->cursorTextures = {sprite};
    d->cursorDownTextures = {sprite};
    cursor->displayer = d;
    for (engine::Vec2 hotspot : {engine::Vec2{0, 0}, engine::Vec2{3, 2}}) {
        d->hotspot = hotspot;
        FrameAt({0.3f, -0.2f});
        // The sprite's top-left corner in the world, and the hotspot from there (y down in pixels).
        const engine::Vec2 centre = renderer->transform().Position();
        // At 100 pixels a unit the sprite is 0.13 by 0.17, so its top-left corner lies 0.065 left
        // of and 0.085 above the centre. For hotspot (3, 2) the tip is then 0.035 left and 0.065
        // above, and the renderer has to stand that far right of and below the cursor.
        const engine::Vec2 tip{centre.x - 0.065f + hotspot.x / 100, centre.y + 0.085f - hotspot.y / 100};
        const engine::Vec2 at = cursor->transform().Position();
        EXPECT_NEAR(tip.x, at.x, 1e-4);
        EXPECT_NEAR(tip.y, at.y, 1e-4);
        // Without this a cursor that never left the origin could still pass, as the tip is
        // compared with the cursor's own position.
        EXPECT_NEAR(at.x, 0.3f, 0.01f);
    }
}
