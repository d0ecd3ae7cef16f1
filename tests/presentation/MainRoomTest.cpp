#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "shell/GearPlace.h"
#include "story/GameForShell.h"
#include "engine/physics/BoxCollider2D.h"
#include "interaction/UIButton.h"
#include "PixelScene.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "support/ScopedContentFolder.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

// The main scene as the player sees it: loaded from the content folder, drawn into a window of
// a given size and read back from a screenshot.
class MainRoom : public PixelScene {
protected:
    void SetUp() override {
        PixelScene::SetUp();
        content = std::make_unique<ScopedContentFolder>(BUDDY_TEST_CONTENT);
        SceneManager::SetBuilder(&SceneLoader::BuildScene);
        data = std::make_unique<TempDataFolder>();
    }
    void TearDown() override {
        PixelScene::TearDown();
        data.reset();
        content.reset();
    }

    void Show(int width, int height) {
        OpenWindow(width, height);
        SceneManager::LoadSceneNow("Main");
        for (int i = 0; i < 3; ++i) {
            Input::BeginFrame();
            Engine::RunFrame(kDt, true);
        }
        // BUDDY_KEEP_SCREENSHOTS=DIR keeps the pictures for a look.
        const char* keep = std::getenv("BUDDY_KEEP_SCREENSHOTS");
        // Named after the test too: ctest runs the tests of this file side by side.
        // And after the process: other checkouts on the machine may run it at the same time.
        const std::string prefix =
            keep ? std::string(keep) + "/" : ::testing::TempDir() + std::to_string(::getpid()) + "_";
        std::string path = prefix + "main_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                           std::to_string(width) + "x" + std::to_string(height) + ".png";
        ASSERT_TRUE(Window::Instance()->Screenshot(path));
        ReadPicture(path);
        if (!keep) std::remove(path.c_str());
    }
    // From the top-left, as the picture file stores it.
    uint32_t Pixel(int x, int y) const { return shot[size_t(y) * shotW + x]; }

    std::unique_ptr<ScopedContentFolder> content;
    std::unique_ptr<TempDataFolder> data;
};

struct WindowCase {
    int width, height, scale, pictureW, pictureH;
};

} // namespace

TEST_F(MainRoom, IsDrawnInWholePixelBlocksCentredWithBars) {
    for (WindowCase c : {WindowCase{960, 540, 2, 480, 270}, WindowCase{1280, 720, 3, 426, 240},
                         WindowCase{800, 600, 1, 800, 280}, WindowCase{321, 181, 1, 320, 240},
                         WindowCase{1600, 900, 3, 532, 280}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        LogCapture log;
        Show(c.width, c.height);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        ASSERT_EQ(shotW, c.width);
        ASSERT_EQ(shotH, c.height);
        auto* setter = ReferenceResolutionSetter::Instance();
        ASSERT_TRUE(setter);
        EXPECT_EQ(setter->ScaleFactor(), c.scale);
        EXPECT_EQ(setter->ReferenceHeight(), c.pictureH);

        // The picture's place on screen, from the top-left; it may overflow a tiny window.
        int shownW = c.pictureW * c.scale, shownH = c.pictureH * c.scale;
        int left = int(std::lround((c.width - shownW) / 2.0)), top = int(std::lround((c.height - shownH) / 2.0));
        std::set<uint32_t> colours;
        int mismatched = 0;
        for (int y = std::max(top, 0); y < std::min(top + shownH, c.height); ++y)
            for (int x = std::max(left, 0); x < std::min(left + shownW, c.width); ++x) {
                int bx = left + (x - left) / c.scale * c.scale, by = top + (y - top) / c.scale * c.scale;
                uint32_t corner = Pixel(std::max(bx, 0), std::max(by, 0));
                if (Pixel(x, y) != corner) ++mismatched;
                colours.insert(Pixel(x, y));
            }
        EXPECT_EQ(mismatched, 0) << "screen pixels off their picture pixel's block";
        EXPECT_GT(colours.size(), 20u) << "the room is drawn";
        // Bars are black.
        if (top > 0) {
            EXPECT_EQ(Pixel(c.width / 2, top - 1), 0u);
        }
        if (top + shownH < c.height) {
            EXPECT_EQ(Pixel(c.width / 2, top + shownH), 0u);
        }
        if (left > 0) {
            EXPECT_EQ(Pixel(left - 1, c.height / 2), 0u);
        }
        TearDown();
        SetUp();
    }
}

// The rows along the picture's bottom edge (the service items, the dialogue box) sit wholly inside
// the picture, whether it is 240, 270 or 280 rows high and however narrow.
TEST_F(MainRoom, BottomRowsFitEveryPicture) {
    for (WindowCase c : {WindowCase{960, 540, 2, 480, 270}, WindowCase{1280, 720, 3, 426, 240},
                         WindowCase{1600, 900, 3, 532, 280}, WindowCase{1920, 1080, 4, 480, 270}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Show(c.width, c.height);
        GameObject::Find("Dialogue Canvas/Text Box")->SetActive(true);
        Input::BeginFrame();
        Engine::RunFrame(kDt, true);
        auto* setter = ReferenceResolutionSetter::Instance();
        ASSERT_TRUE(setter);
        ASSERT_EQ(setter->ReferenceHeight(), c.pictureH);
        const float bottom = setter->GetYExtentBottom(), halfWidth = float(c.pictureW) * 0.005f;
        for (const char* path : {"Service Items/Service Email/Plate", "Service Items/More Games",
                                 "Service Items/Privacy Policy", "Dialogue Canvas/Text Box"}) {
            SCOPED_TRACE(path);
            GameObject* o = GameObject::Find(path);
            ASSERT_TRUE(o);
            auto* image = o->GetComponent<Image>();
            ASSERT_TRUE(image);
            const Vec2 size = image->Size(), pivot = image->pivot;
            const Vec2 low = image->LocalToWorld({-pivot.x * size.x, -pivot.y * size.y});
            const Vec2 high = image->LocalToWorld({(1 - pivot.x) * size.x, (1 - pivot.y) * size.y});
            EXPECT_GE(low.y, bottom - 1e-3f);
            EXPECT_LE(high.y, bottom + 0.7f) << "keeps to the bottom of the picture";
            EXPECT_GE(low.x, -halfWidth - 1e-3f);
            EXPECT_LE(high.x, halfWidth + 1e-3f);
        }
        TearDown();
        SetUp();
    }
}

// For every picture width from 426 to 640 and windows from 640x360 to 3840x2160 (phones among
// them): no button the story has not shown yet is drawn anywhere (a wide picture would show one
// off to the side), and the frame's gear lies inside the picture over no button, shown or not.
TEST_F(MainRoom, NoHiddenButtonIsDrawnAndTheGearCoversNone) {
    std::vector<std::pair<int, int>> sizes{{640, 360}, {800, 600}, {900, 480}, {1024, 768}, {1280, 720},
                                           {1366, 768}, {1600, 900}, {1920, 1080}, {2532, 1170}, {2340, 1080},
                                           {2560, 1440}, {3840, 2160}};
    for (int w = 852; w <= 1280; w += 22) sizes.emplace_back(w, 540); // pictures 426 to 640 wide
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        OpenWindow(width, height);
        SceneManager::LoadSceneNow("Main");
        for (int i = 0; i < 3; ++i) {
            Input::BeginFrame();
            Engine::RunFrame(kDt, true);
        }
        auto* setter = ReferenceResolutionSetter::Instance();
        ASSERT_TRUE(setter);
        const int picW = ReferenceResolutionSetter::MakeEven(setter->ReferenceWidth()), picH = setter->ReferenceHeight();
        std::vector<UIButton*> buttons;
        SceneManager::ForEachRoot([&](GameObject& root) {
            root.GetComponentsInChildren<UIButton>(buttons, true);
            return true;
        });
        ASSERT_GE(buttons.size(), 8u);
        for (UIButton* button : buttons)
            if (button->gameObject().ActiveInHierarchy() && !button->CollisionEnabled())
                EXPECT_FALSE(button->buttonRenderer->gameObject().ActiveInHierarchy()) << button->gameObject().Name();

        const app::OverlayPainter::Rect gear = app::GearPlace(picW, GameForShell().ButtonAreas(picW, picH));
        EXPECT_GE(gear.x, 0);
        EXPECT_LE(gear.x + gear.w, picW);
        // The gear and each button's collider (where it is, hidden or not) in the world.
        const Vec2 centre = setter->transform().Position();
        const Vec2 gearLow{centre.x + float(gear.x - picW / 2) / 100, centre.y + float(picH / 2 - gear.y - gear.h) / 100};
        const Vec2 gearHigh = gearLow + Vec2(float(gear.w), float(gear.h)) / 100;
        for (UIButton* button : buttons) {
            const auto* box = button->gameObject().GetComponent<BoxCollider2D>();
            ASSERT_TRUE(box);
            const Vec2 at = button->transform().Position() + box->Offset();
            const Vec2 low = at - box->Size() / 2, high = at + box->Size() / 2;
            EXPECT_FALSE(low.x < gearHigh.x && gearLow.x < high.x && low.y < gearHigh.y && gearLow.y < high.y)
                << "the gear covers " << button->gameObject().Name();
        }
        TearDown();
        SetUp();
    }
}

// Where the window keeps its pixels, a frame is painted only where it differs from the last; the
// window must then hold what painting the whole frame gives. Four seconds of the intro (the buddy
// bobbing, the first key, its first words typed out) in a window whose picture has bars, frame
// by frame against the same calls played whole; typing a letter more is painted in part too.
TEST_F(MainRoom, AFramePaintedInPartIsTheFramePaintedWhole) {
    OpenWindow(1600, 900);
    SceneManager::LoadSceneNow("Main");
    SDL_Renderer* renderer = Window::Instance()->Renderer();
    auto WindowPixels = [&] {
        std::vector<uint32_t> px(size_t(1600) * 900);
        SDL_SetRenderTarget(renderer, nullptr);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 1600 * 4), 0);
        return px;
    };
    int partial = 0, whole = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Input::BeginFrame();
        if (frame == 100) Input::FeedKey("Space", true);
        if (frame == 102) Input::FeedKey("Space", false);
        Engine::RunFrame(kDt, true);
        const auto part = Renderer::PaintedPart();
        if (Renderer::LastFrameChanged() && !part) ++whole;
        if (!Renderer::LastFrameChanged() || !part) continue;
        if (part->w * part->h < 1600 * 900 / 4) ++partial;
        const std::vector<uint32_t> painted = WindowPixels();
        Renderer::LastPainted().Play(renderer);
        const std::vector<uint32_t> whole = WindowPixels();
        size_t off = 0;
        for (size_t i = 0; i < whole.size(); ++i) off += painted[i] != whole[i];
        ASSERT_EQ(off, 0u) << "frame " << frame << ": pixels differ from the whole frame's";
    }
    EXPECT_GT(partial, 20) << "frames painted in a small part";
    // The first frame, the key and new glyphs are painted whole; a letter more of the line being
    // typed is not (a whole frame every few frames once it types, if it were).
    EXPECT_LE(whole, 8) << "frames painted whole";
}
