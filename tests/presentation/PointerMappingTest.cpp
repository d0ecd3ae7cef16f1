#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Picking.h"
#include "engine/render/SpriteRenderer.h"
#include "PixelScene.h"

using namespace engine;

namespace {

constexpr uint32_t RED = 0xFF0000FF;

class PointerMapping : public PixelScene {
protected:
    // Saves what the window shows; Pixel then reads it.
    void TakeScreenshot() {
        std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_pointer_mapping_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        ASSERT_TRUE(Window::Instance()->Screenshot(path));
        ReadPicture(path);
        std::remove(path.c_str());
    }
    // 0xRRGGBB at (x, y) from the bottom-left.
    uint32_t Pixel(int x, int y) const { return shot.at(size_t(shotH - 1 - y) * shotW + x); }
};

struct ShownCase {
    int windowW, windowH;
    float left, bottom; // where the picture's bottom-left corner is shown
    int scale;
};

} // namespace

// The picture is centred; where it does not fill the window there are bars, and every screen
// pixel maps to the picture pixel drawn there.
TEST_F(PointerMapping, ScreenPixelsMapThroughThePictureAsShown) {
    for (ShownCase c : {ShownCase{960, 540, 0, 0, 2}, ShownCase{1600, 900, 2, 30, 3}, ShownCase{800, 600, 0, 160, 1},
                        ShownCase{961, 541, 1, 0, 2}, ShownCase{1366, 768, 2, 0, 3}}) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        OpenWindow(c.windowW, c.windowH);
        BuildPipeline();
        Step();
        auto shown = setter->PictureOnScreen();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->min, Vec2(c.left, c.bottom));
        EXPECT_EQ(resolution->ScreenToPicture({c.left, c.bottom}), Vec2(0, 0));
        Vec2 p = resolution->ScreenToPicture({c.left + 100.5f * c.scale, c.bottom + 50.5f * c.scale});
        EXPECT_FLOAT_EQ(p.x, 100.5f);
        EXPECT_FLOAT_EQ(p.y, 50.5f);
        // Picking agrees with the game's own mapping, both ways.
        auto target = Picking::ScreenToTarget(*camera, {c.left + 3.0f * c.scale, c.bottom + 7.0f * c.scale});
        ASSERT_TRUE(target);
        EXPECT_FLOAT_EQ(target->x, 3);
        EXPECT_FLOAT_EQ(target->y, 7);
        auto back = Picking::TargetToScreen(*camera, {3, 7});
        ASSERT_TRUE(back);
        EXPECT_FLOAT_EQ(back->x, c.left + 3.0f * c.scale);
        EXPECT_FLOAT_EQ(back->y, c.bottom + 7.0f * c.scale);
        TearDown();
        SetUp();
    }
}

// What a script's pointer-to finds is the pixel where the object is really drawn, also with bars.
TEST_F(PointerMapping, AnObjectIsDrawnWherePickingSaysItIs) {
    for (auto [w, h] : {std::pair{800, 600}, std::pair{961, 541}, std::pair{1600, 900}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        OpenWindow(w, h);
        BuildPipeline();
        camera->backgroundColor = Color(0, 0, 1, 1);
        GameObject* dot = GameObject::Create("Dot");
        dot->GetTransform().SetPosition({0.37f, -0.52f});
        dot->AddComponent<SpriteRenderer>()->sprite = Solid(RED, 2, 2, {0, 0}); // pivot at its bottom-left
        Step();
        Renderer::DrawFrame();
        TakeScreenshot();
        auto at = Picking::ScreenPointOf(*dot);
        ASSERT_TRUE(at);
        int s = resolution->ScaleFactor();
        int x = int(std::lround(at->x)), y = int(std::lround(at->y));
        // The dot's bottom-left picture pixel covers s x s screen pixels from `at`.
        EXPECT_NEAR(at->x, float(x), 1e-3);
        EXPECT_NEAR(at->y, float(y), 1e-3);
        EXPECT_EQ(Pixel(x, y), 0xFF0000u);
        EXPECT_EQ(Pixel(x + 2 * s - 1, y + 2 * s - 1), 0xFF0000u);
        EXPECT_NE(Pixel(x - 1, y), 0xFF0000u);
        EXPECT_NE(Pixel(x, y - 1), 0xFF0000u);
        EXPECT_NE(Pixel(x + 2 * s, y + 2 * s - 1), 0xFF0000u);
        auto world = Picking::ScreenToWorld(*camera, {at->x + 0.5f, at->y + 0.5f});
        ASSERT_TRUE(world);
        EXPECT_NEAR(world->x, 0.37f, 0.01f);
        EXPECT_NEAR(world->y, -0.52f, 0.01f);
        TearDown();
        SetUp();
    }
}

TEST_F(PointerMapping, GoesAwayWithTheSetter) {
    OpenWindow(800, 600);
    BuildPipeline();
    Step();
    Object::Destroy(&resolution->gameObject());
    Step();
    // Unmapped picking falls back to the image's own rectangle: the same answer here.
    auto target = Picking::ScreenToTarget(*camera, {0, 160});
    ASSERT_TRUE(target);
    EXPECT_NEAR(target->x, 0, 1e-4);
    EXPECT_NEAR(target->y, 0, 1e-4);
}
