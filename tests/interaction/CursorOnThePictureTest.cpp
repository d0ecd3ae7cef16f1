#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "interaction/Interactable2D.h"
#include "interaction/InteractionCursor.h"
#include "presentation/PixelScene.h"

using engine::Vec2;

namespace {

constexpr uint32_t RED = 0xFF0000FF;

// The game's pixel pipeline with the cursor looking through the pixel camera, and a red target
// whose collider covers exactly what is drawn of it.
class CursorOnThePicture : public PixelScene {
protected:
    void Build(int width, int height) {
        OpenWindow(width, height);
        BuildPipeline();
        camera->backgroundColor = engine::Color(0, 0, 1, 1);
        cursor = engine::GameObject::Create("Cursor")->AddComponent<InteractionCursor>();
        cursor->rayCamera = camera;
        engine::GameObject* t = engine::GameObject::Create("Target");
        t->GetTransform().SetPosition({0.42f, -0.31f});
        t->AddComponent<engine::SpriteRenderer>()->sprite = Solid(RED, 12, 8);
        t->AddComponent<engine::BoxCollider2D>()->SetSize({0.12f, 0.08f});
        target = t->AddComponent<Interactable2D>();
        Step();
    }

    // The red area of what the window shows, in screen pixels from the bottom-left.
    struct Box {
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    };
    Box RedOnScreen() {
        engine::Renderer::DrawFrame();
        std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_cursor_on_picture.png";
        EXPECT_TRUE(engine::Window::Instance()->Screenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        EXPECT_TRUE(loaded);
        Box box;
        if (!loaded) return box;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch + size_t(x) * 4;
                if (p[0] != 0xFF || p[1] != 0 || p[2] != 0) continue;
                int up = s->h - 1 - y;
                box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
                box.y0 = std::min(box.y0, up), box.y1 = std::max(box.y1, up);
            }
        SDL_FreeSurface(s);
        std::remove(path.c_str());
        return box;
    }

    // Whether the cursor takes the target with the pointer at the centre of screen pixel (x, y).
    bool PicksAt(int x, int y) {
        engine::Input::BeginFrame();
        engine::Input::FeedPointerPosition({x + 0.5f, y + 0.5f});
        engine::Engine::RunFrame(kDt, false);
        return cursor->CurrentInteractable() == target;
    }

    InteractionCursor* cursor = nullptr;
    Interactable2D* target = nullptr;
};

} // namespace

// Wherever the window puts the picture (filled, barred above and below, barred at the sides, a
// size that divides unevenly, one smaller than the picture), the cursor takes the target where it
// is drawn and nowhere a picture pixel further out.
TEST_F(CursorOnThePicture, PicksWhatIsDrawnUnderThePointerForEveryWindowSize) {
    const std::pair<int, int> sizes[] = {{960, 540}, {1280, 720}, {1920, 1080}, {800, 600},
                                         {1600, 900}, {961, 541}, {2400, 600}, {300, 160}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Build(w, h);
        const int s = resolution->ScaleFactor();
        Box red = RedOnScreen();
        ASSERT_GE(red.x1, red.x0);
        // 12 x 8 picture pixels, each s x s on screen.
        EXPECT_EQ(red.x1 - red.x0 + 1, 12 * s);
        EXPECT_EQ(red.y1 - red.y0 + 1, 8 * s);

        EXPECT_TRUE(PicksAt((red.x0 + red.x1) / 2, (red.y0 + red.y1) / 2));
        for (auto [x, y] : {std::pair{red.x0 + s, red.y0 + s}, std::pair{red.x1 - s, red.y1 - s},
                            std::pair{red.x0 + s, red.y1 - s}, std::pair{red.x1 - s, red.y0 + s}})
            EXPECT_TRUE(PicksAt(x, y)) << "inside at " << x << ", " << y;
        for (auto [x, y] : {std::pair{red.x0 - s - 1, red.y0 + s}, std::pair{red.x1 + s + 1, red.y0 + s},
                            std::pair{red.x0 + s, red.y0 - s - 1}, std::pair{red.x0 + s, red.y1 + s + 1}})
            EXPECT_FALSE(PicksAt(x, y)) << "outside at " << x << ", " << y;

        // The cursor's own position is the world point under the pointer.
        PicksAt((red.x0 + red.x1) / 2, (red.y0 + red.y1) / 2);
        EXPECT_NEAR(cursor->transform().Position().x, 0.42f, 0.01f);
        EXPECT_NEAR(cursor->transform().Position().y, -0.31f, 0.01f);
        TearDown();
        SetUp();
    }
}

// One cursor at a time: over the picture the desktop's pointer hides behind the game's own; over
// the bars around the picture, where the game's cursor cannot go, it shows.
TEST_F(CursorOnThePicture, TheSystemPointerShowsOnlyOffThePicture) {
    Build(2400, 600); // 280 rows at scale 2: bars of 20 pixels above and below
    PicksAt(1200, 300);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    PicksAt(1200, 5);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    PicksAt(1200, 300);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}
