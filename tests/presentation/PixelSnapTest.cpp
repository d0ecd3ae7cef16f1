/*
 * Checks that objects sit on the camera's pixel grid while a frame is drawn and are back at their
 * own positions afterwards. The fixture opens a window, builds the picture pipeline and steps
 * once; a test then places its objects, registers a hook that notes where they are when a camera
 * draws, and draws a frame. What the hook saw is compared with the grid, and the transforms after
 * the frame with what the test had set. Some tests call the adjust and restore methods directly
 * instead, to check the do-nothing cases and the caching.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "presentation/PixelSnapSprite.h"
#include "presentation/PixelSnapText.h"
#include "presentation/RenderTextureRelativePosition.h"
#include "PixelScene.h"

using namespace engine;

namespace {

class PixelSnap : public PixelScene {
protected:
    // A 960 x 540 window gives a 480 x 270 picture at scale 2, with 0.01 units to a picture pixel.
    // Both sides are even, so the camera's centre lies on a pixel edge; the expected values below
    // depend on that.
    void SetUp() override {
        PixelScene::SetUp();
        OpenWindow(960, 540);
        BuildPipeline();
        Step();
    }
    // The hook captures `this`, so it has to go before the fixture does.
    void TearDown() override {
        if (watch) Renderer::RemoveHook(watch);
        PixelScene::TearDown();
    }

    // Records the world positions of `objects` while each camera draws (after the snapping).
    void WatchWhileDrawn(std::vector<GameObject*> objects) {
        // Call this once per test: `watch` holds a single handle, and TearDown removes just that
        // one.
        watched = std::move(objects);
        watch = Renderer::AddBeforeCameraHook([this](Camera&) {
            // Cleared for each camera, so `seen` ends up with one entry per watched object however
            // many cameras draw.
            seen.clear();
            for (GameObject* o : watched) seen.push_back(o->GetTransform().Position());
        });
    }

    // `pivot` is a fraction of the sprite's size, so 0.5 of a 17 pixel width is 8.5 pixels. Even
    // sizes with a centred pivot add no half pixel.
    GameObject* SnappingSprite(const char* name, Vec2 pivot, int w, int h, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->AddComponent<SpriteRenderer>()->sprite = Solid(0xFFFFFFFF, w, h, pivot);
        o->AddComponent<PixelSnapSprite>();
        return o;
    }

    // 0 means that no hook is registered.
    int watch = 0;
    std::vector<GameObject*> watched;
    // In the order of `watched`, so an index means the same object in both.
    std::vector<Vec2> seen;
};

} // namespace

// Pivot (8.5, 3) in sprite pixels: the half pixel of the pivot is kept so the sprite's own
// pixels land on the grid.
TEST_F(PixelSnap, SpritePixelsLandOnTheCameraGridAndComeBack) {
    // x is 123.4 pixels, which puts the left edge at 123.4 - 8.5 = 114.9. That rounds to 115, and
    // adding the pivot back gives 123.5 pixels, or 1.235. In y the bottom edge is at 50 - 3 = 47,
    // already whole, so nothing moves.
    GameObject* o = SnappingSprite("Prop", {0.5f, 0.5f}, 17, 6);
    o->GetTransform().SetPosition({1.234f, 0.5f});
    Step();
    WatchWhileDrawn({o});
    Renderer::DrawFrame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].x, 1.235f, 1e-5);
    EXPECT_NEAR(seen[0].y, 0.5f, 1e-5);
    EXPECT_EQ(o->GetTransform().Position(), Vec2(1.234f, 0.5f));
}

TEST_F(PixelSnap, GridIsRelativeToTheMainCameraWithHalfPixelsOnOddSizes) {
    GameObject* o = SnappingSprite("Prop", {0.5f, 0.5f}, 16, 16);
    o->GetTransform().SetPosition({1.234f, 0.5f});
    camera->gameObject().GetTransform().SetPosition({0.003f, 0});
    Step();
    // An odd-width picture puts the camera's centre in the middle of a pixel.
    setter->FormatForResolution(481, 270, 2);
    // Keeps the setter from choosing a format for the window again while the odd picture is being
    // tested.
    resolution->SetEnabled(false);
    WatchWhileDrawn({o});
    Renderer::DrawFrame();
    ASSERT_EQ(seen.size(), 1u);
    // (1.234 - 0.003) / 0.01 - 0.5 = 122.6 -> 123, then + 0.5 pixel.
    EXPECT_NEAR(seen[0].x, 0.003f + 1.235f, 1e-5);
    // 270 rows are even, so y gets no half pixel, and 0.5 is already 50 whole pixels.
    EXPECT_NEAR(seen[0].y, 0.5f, 1e-5);
    EXPECT_EQ(o->GetTransform().Position(), Vec2(1.234f, 0.5f));
}

TEST_F(PixelSnap, ParentsSnapBeforeChildrenAndAreRestoredAfterThem) {
    GameObject* parent = SnappingSprite("Parent", {0.5f, 0.5f}, 2, 2);
    GameObject* child = SnappingSprite("Child", {0.5f, 0.5f}, 2, 2, parent);
    parent->GetTransform().SetLocalPosition({0.1234f, 0.2f});
    // The parent goes from 12.34 to 12 pixels. The child is then at 0.12 + 0.0011, or 12.11
    // pixels, and rounds to 12 too.
    child->GetTransform().SetLocalPosition({0.0011f, 0.0042f});
    Step();
    // The child is listed first: a child snapped before its parent would move off the grid again.
    WatchWhileDrawn({child, parent});
    Renderer::DrawFrame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1].x, 0.12f, 1e-5);
    EXPECT_NEAR(seen[0].x, 0.12f, 1e-5);
    EXPECT_NEAR(seen[0].y, 0.20f, 1e-5);
    EXPECT_EQ(parent->GetTransform().LocalPosition(), Vec2(0.1234f, 0.2f));
    EXPECT_EQ(child->GetTransform().LocalPosition(), Vec2(0.0011f, 0.0042f));
    auto* a = parent->GetComponent<PixelSnapSprite>();
    auto* b = child->GetComponent<PixelSnapSprite>();
    // After the frame both have been restored and neither still counts as adjusted.
    EXPECT_TRUE(a->didRestoreThisFrame && b->didRestoreThisFrame);
    EXPECT_FALSE(a->didAdjustThisFrame || b->didAdjustThisFrame);
}

TEST_F(PixelSnap, SnapsAtMostOnceBetweenRestores) {
    GameObject* o = SnappingSprite("Prop", {0.5f, 0.5f}, 2, 2);
    o->GetTransform().SetPosition({0.1234f, 0});
    Step();
    auto* e = o->GetComponent<PixelSnapSprite>();
    e->TryAdjustPositionsForHierarchy();
    EXPECT_NEAR(o->GetTransform().Position().x, 0.12f, 1e-6);
    o->GetTransform().SetPosition({0.5555f, 0}); // a second ask must not overwrite the cache
    e->TryAdjustPositionsForHierarchy();
    // Puts back 0.1234, the position cached by the first adjustment. Had the second ask cached
    // again, 0.5555 would come back here.
    e->RestorePositionsForHierarchy();
    EXPECT_EQ(o->GetTransform().Position(), Vec2(0.1234f, 0));
    e->RestorePositionsForHierarchy(); // nothing left to put back
    EXPECT_EQ(o->GetTransform().Position(), Vec2(0.1234f, 0));
}

TEST_F(PixelSnap, WithoutASpriteOrAMainCameraNothingMoves) {
    GameObject* o = SnappingSprite("Prop", {0.5f, 0.5f}, 2, 2);
    o->GetTransform().SetPosition({0.1234f, 0});
    Step();
    o->GetComponent<SpriteRenderer>()->sprite = nullptr;
    auto* e = o->GetComponent<PixelSnapSprite>();
    e->TryAdjustPositionsForHierarchy();
    EXPECT_EQ(o->GetTransform().Position(), Vec2(0.1234f, 0));
    // Closes the first attempt, so the next one is not turned away just for being the second
    // between restores.
    e->RestorePositionsForHierarchy();
    // With a sprite again, the disabled camera is the one thing missing in the second half.
    o->GetComponent<SpriteRenderer>()->sprite = Solid(0xFFFFFFFF, 2, 2);
    camera->SetEnabled(false);
    e->TryAdjustPositionsForHierarchy();
    EXPECT_EQ(o->GetTransform().Position(), Vec2(0.1234f, 0));
}

// A text at its parent's origin under a parent scaled 0.01: the text's offset cancels the
// parent's distance from the grid.
TEST_F(PixelSnap, TextOffsetCancelsItsParentsDistanceFromTheGrid) {
    // `localX` is the expected offset in the parent's units, where 1 is one pixel because of the
    // 0.01 scale. A parent at 1.2345 is at 123.45 pixels, so -0.45 brings the text to 123; 12.5
    // goes down to 12, and -33.33 needs +0.33 to reach -33.
    struct Case {
        float parentX, localX;
    };
    GameObject* sign = GameObject::Create("Sign");
    sign->GetTransform().SetLocalScale({0.01f, 0.01f});
    Canvas* canvas = sign->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    GameObject* text = GameObject::Create("Text", sign);
    text->AddComponent<TextLabel>()->text = "Hi";
    text->AddComponent<PixelSnapText>();
    Step();
    WatchWhileDrawn({text});
    for (Case c : {Case{1.2345f, -0.45f}, Case{0.125f, -0.5f}, Case{-0.3333f, 0.33f}, Case{0.5f, 0.0f}}) {
        SCOPED_TRACE(c.parentX);
        sign->GetTransform().SetPosition({c.parentX, 0.2f});
        text->GetTransform().SetLocalPosition({0, 0});
        Renderer::DrawFrame();
        ASSERT_EQ(seen.size(), 1u);
        // Dividing by the parent's scale turns the world distance back into local units.
        EXPECT_NEAR((seen[0].x - c.parentX) / 0.01f, c.localX, 1e-3);
        EXPECT_EQ(text->GetTransform().LocalPosition(), Vec2(0, 0));
    }
}

TEST_F(PixelSnap, TextWithoutAParentIsLeftAlone) {
    GameObject* text = GameObject::Create("Text");
    // 12.34 pixels is off the grid, so an unwanted snap would show.
    text->GetTransform().SetPosition({0.1234f, 0});
    auto* e = text->AddComponent<PixelSnapText>();
    e->TryAdjustPositionsForHierarchy();
    EXPECT_EQ(text->GetTransform().Position(), Vec2(0.1234f, 0));
}

TEST_F(PixelSnap, RelativePositionFollowsWhereTheTargetIsDrawn) {
    camera->gameObject().GetTransform().SetPosition({1, 0});
    GameObject* target = GameObject::Create("Target");
    target->GetTransform().SetPosition({1.5f, 0.27f});
    GameObject* marker = GameObject::Create("Marker");
    auto* follow = marker->AddComponent<RenderTextureRelativePosition>();
    follow->renderCamera = camera;
    follow->targetTransform = target;
    follow->offset = {0.1f, -0.2f};
    Step();
    // The marker's local position is the target's position relative to the camera plus the offset:
    // 1.5 - 1 + 0.1 = 0.6 in x, and 0.27 - 0 - 0.2 = 0.07 in y.
    EXPECT_NEAR(marker->GetTransform().LocalPosition().x, 0.5f + 0.1f, 1e-5);
    EXPECT_NEAR(marker->GetTransform().LocalPosition().y, 0.27f - 0.2f, 1e-5);
    Object::Destroy(target);
    Step(); // a lost target leaves it where it was
    EXPECT_NEAR(marker->GetTransform().LocalPosition().x, 0.6f, 1e-5);
}
