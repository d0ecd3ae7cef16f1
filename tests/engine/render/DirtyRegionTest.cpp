/*
 * Checks that repainting just the changed part of a frame gives the same pixels as painting it
 * whole. Frame records a scene into a DrawList, drawing first into the shared picture and then
 * copying that to the window. DirtyRegion::Between compares two such lists and yields either a
 * region, whose Play paints the later list in part, or nothing when the lists cannot be matched.
 * The tests play the earlier list first, because a partial paint relies on the pixels already
 * there.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessWindow.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// A 40x24 picture enlarged three times into a 160x90 window, with bars, as the game shows its
// picture: frames differ in what the picture holds.
class DirtyRegionTest : public HeadlessWindow {
protected:
    // The size has to be set before the base SetUp makes the window.
    void SetUp() override {
        width = 160;
        height = 90;
        HeadlessWindow::SetUp();
        picture = RenderTexture::Create(40, 24);
        // Every pixel its own colour, so a copy that samples one pixel off shows.
        std::vector<uint32_t> px(size_t(12) * 10);
        // The step's low byte is zero, so alpha stays FF while the colour changes. Even the last
        // index, 119, does not overflow 32 bits.
        for (size_t i = 0; i < px.size(); ++i) px[i] = 0x102030FFu + uint32_t(i) * 0x01050700u;
        // Blending shows up double painting: one coat leaves about half of what lies beneath, a
        // second coat about a quarter. Rows are 12 wide, so this is column 5 of the top row.
        px[5] = 0x80FF0080; // a half-clear pixel
        image = std::make_shared<Sprite>(Texture::FromPixels(12, 10, px), PixelRect{0, 0, 12, 10}, Vec2{0.3f, 0.4f});
        background = std::make_shared<Sprite>(Texture::FromPixels(12, 10, px), PixelRect{0, 0, 12, 10}, Vec2{0, 0});
    }

    using Scene = std::function<void(Painter&)>;
    // The opaque ClearRect comes before the scene so that old picture content never shows through.
    // The default clip of 24 is the picture's full height; a smaller value gives a frame with the
    // same calls but another clip.
    DrawList Frame(const Scene& scene, int clip = 24) {
        DrawList list;
        Painter p(&list);
        p.SetTarget(nullptr);
        p.ClearClip();
        p.Clear(Color::Black());
        p.SetTarget(picture.get());
        p.SetClip(0, 0, 40, clip);
        p.ClearRect(0, 0, 40, 24, Color(0.2f, 0.1f, 0.3f));
        scene(p);
        // A scene may leave its own clip set, so it is dropped before the copy to the window.
        p.ClearClip();
        p.SetTarget(nullptr);
        // 40x24 times three is 120x72, centred by bars of (160 - 120) / 2 = 20 and (90 - 72) / 2 =
        // 9.
        p.DrawTexture(*picture, 20, 9, 120, 72);
        return list;
    }
    void Draw(Painter& p, Vec2 at, float rotation = 0, Vec2 scale = {1, 1}, bool flip = false, float alpha = 1) {
        Painter::SpriteDraw how;
        how.pivotAt = at;
        how.rotation = rotation;
        how.scale = scale;
        how.flipX = flip;
        how.tint = Color(1, 1, 1, alpha);
        p.DrawSprite(*image, how);
    }
    std::vector<uint32_t> Window() {
        SDL_Renderer* r = engine::Window::Instance()->Renderer();
        std::vector<uint32_t> px(size_t(width) * height);
        // Reading takes pixels from the current target, which may still be the picture after a
        // Play, so the window is selected first.
        SDL_SetRenderTarget(r, nullptr);
        EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width * 4), 0);
        return px;
    }

    // Painters get a raw pointer to this picture, so the fixture holds it for as long as the
    // recorded lists are played.
    std::shared_ptr<RenderTexture> picture;
    std::shared_ptr<engine::Sprite> image, background;
};

} // namespace

TEST_F(DirtyRegionTest, AFramePaintedInPartHasTheWholeFramesPixels) {
    struct Case {
        const char* what;
        Scene before, after;
        bool small; // painted in well under the whole window
    };
    auto Still = [&](Painter& p) { Draw(p, {30, 6}); };
    auto OverStretched = [&](float x) -> Scene {
        // x is captured by value because the scene runs after OverStretched has returned; a
        // reference to the parameter would dangle. The background covers 30x17 picture pixels and
        // is drawn first, so the moving sprite lies on top of it.
        return [&, x](Painter& p) {
            Painter::SpriteDraw how;
            how.pivotAt = {5, 20};
            how.scale = {2.5f, 1.7f};
            p.DrawSprite(*background, how);
            Draw(p, {x, 10});
        };
    };
    // Frames in a pair differ by a small step, since one picture pixel is three window pixels and
    // a region cut slightly too tight would leave a stale edge.
    const Case cases[] = {
        {"a sprite moves by a pixel", [&](Painter& p) { Draw(p, {10, 10}); }, [&](Painter& p) { Draw(p, {11, 9}); }, true},
        {"a sprite moves off the picture's edge", [&](Painter& p) { Draw(p, {2, 22}); },
         [&](Painter& p) { Draw(p, {-1, 25}); }, true},
        {"a tint fades", [&](Painter& p) { Draw(p, {10, 10}); }, [&](Painter& p) { Draw(p, {10, 10}, 0, {1, 1}, false, 0.5f); }, true},
        {"a stretched sprite moves",
         [&](Painter& p) { Draw(p, {14, 12}, 0, {1.5f, 1.3f}); }, [&](Painter& p) { Draw(p, {15, 12}, 0, {1.5f, 1.3f}); },
         false},
        {"a turned sprite turns", [&](Painter& p) { Draw(p, {16, 12}, 20); }, [&](Painter& p) { Draw(p, {16, 12}, 35); }, false},
        {"a flipped sprite moves", [&](Painter& p) { Draw(p, {16, 12}, 0, {1, 1}, true); },
         [&](Painter& p) { Draw(p, {17, 12}, 0, {1, 1}, true); }, false},
        {"a sprite moves over a stretched one it overlaps", OverStretched(12), OverStretched(13), false},
        {"a sprite moves under one that stays", [&](Painter& p) { Draw(p, {28, 8}); Still(p); },
         [&](Painter& p) { Draw(p, {29, 8}); Still(p); }, true},
        // A line being typed: a letter more among calls that stay.
        {"a sprite more", [&](Painter& p) { Draw(p, {10, 10}); Still(p); },
         [&](Painter& p) { Draw(p, {10, 10}); Draw(p, {20, 12}); Still(p); }, true},
        {"a sprite gone", [&](Painter& p) { Draw(p, {10, 10}); Draw(p, {20, 12}); Still(p); },
         [&](Painter& p) { Draw(p, {10, 10}); Still(p); }, true},
        {"a sprite more at the end, another moves", [&](Painter& p) { Draw(p, {10, 10}); },
         [&](Painter& p) { Draw(p, {11, 10}); Draw(p, {20, 12}); }, false},
    };
    SDL_Renderer* r = engine::Window::Instance()->Renderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawList before = Frame(c.before), after = Frame(c.after);
        // Puts the earlier frame in both the window and the picture, the state a partial paint
        // starts from.
        before.Play(r);
        auto region = DirtyRegion::Between(before, after, r);
        ASSERT_TRUE(region);
        const DirtyRegion::Box w = region->Of(nullptr);
        EXPECT_FALSE(w.Empty());
        // The limit is 14400 / 4 = 3600 window pixels. A 12x10 sprite moved one pixel each way
        // touches about 13x11 picture pixels, or 39x33 = 1287 in the window. Where small is false
        // the size is simply not checked.
        if (c.small) {
            EXPECT_LT((w.x1 - w.x0) * (w.y1 - w.y0), width * height / 4);
        }
        region->Play(after, r);
        // Both results must be read before after.Play, which repaints the window and the picture
        // to give the expected pixels.
        const std::vector<uint32_t> painted = Window();
        const std::vector<uint32_t> pictureInPart = picture->ReadPixels();
        after.Play(r);
        EXPECT_EQ(painted, Window());
        // The picture is compared too, because it keeps its content between frames and an error
        // there could surface later.
        EXPECT_EQ(pictureInPart, picture->ReadPixels());
    }
}

// An empty result from Between means that no partial paint is possible and the caller has to play
// the whole list.
TEST_F(DirtyRegionTest, FramesThatDifferInShapeArePaintedWhole) {
    SDL_Renderer* r = engine::Window::Instance()->Renderer();
    const DrawList one = Frame([&](Painter& p) { Draw(p, {10, 10}); });
    const DrawList reclipped = Frame([&](Painter& p) {
        Draw(p, {10, 10});
        p.SetClip(0, 0, 40, 20);
        Draw(p, {20, 10});
    });
    const DrawList clipped = Frame([&](Painter& p) { Draw(p, {10, 10}); }, 20);
    // Checked in both directions, since a call added and a call removed are met from different
    // sides of the comparison.
    EXPECT_FALSE(DirtyRegion::Between(one, reclipped, r)) << "a clip more";
    EXPECT_FALSE(DirtyRegion::Between(reclipped, one, r)) << "a clip less";
    EXPECT_FALSE(DirtyRegion::Between(one, clipped, r)) << "another clip";
    EXPECT_FALSE(DirtyRegion::Between(DrawList{}, one, r)) << "nothing painted before";

    // A picture shown before it is drawn would show the last frame's.
    auto ShownFirst = [&](float x) {
        DrawList list;
        Painter p(&list);
        p.SetTarget(nullptr);
        p.Clear(Color::Black());
        p.DrawTexture(*picture, 20, 9, 120, 72);
        p.SetTarget(picture.get());
        p.ClearRect(0, 0, 40, 24, Color::White());
        Draw(p, {x, 10});
        return list;
    };
    EXPECT_FALSE(DirtyRegion::Between(ShownFirst(10), ShownFirst(11), r));

    // Without an opaque cover, a painted part would blend over itself.
    auto Uncovered = [&](float x) {
        DrawList list;
        Painter p(&list);
        p.SetTarget(nullptr);
        p.Clear(Color::Black());
        p.SetTarget(picture.get());
        // No ClearRect comes before this sprite, so its half-clear pixel would blend with its own
        // earlier coat.
        Draw(p, {x, 10});
        p.SetTarget(nullptr);
        p.DrawTexture(*picture, 20, 9, 120, 72);
        return list;
    };
    EXPECT_FALSE(DirtyRegion::Between(Uncovered(10), Uncovered(11), r));

    // Identical frames give a region that exists but is empty, which differs from no region: there
    // is nothing to paint, rather than everything.
    auto same = DirtyRegion::Between(one, one, r);
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->Empty()) << "nothing changed";
}

TEST_F(DirtyRegionTest, APartTakesInWholeWhatIsDrawnOverTheFrameWhereItTouches) {
    SDL_Renderer* r = engine::Window::Instance()->Renderer();
    const DrawList before = Frame([&](Painter& p) { Draw(p, {10, 10}); });
    const DrawList after = Frame([&](Painter& p) { Draw(p, {11, 10}); });
    const auto alone = DirtyRegion::Between(before, after, r);
    ASSERT_TRUE(alone);
    const DirtyRegion::Box w = alone->Of(nullptr);
    // The first box starts two columns inside the part's right edge and is 30 wide, so it sticks
    // out by 28. The second sits near the window's bottom right corner, away from the part.
    const PixelRect touching{w.x1 - 2, w.y0, 30, 5}, apart{150, 80, 6, 6};
    const auto over = DirtyRegion::Between(before, after, r, {touching, apart});
    ASSERT_TRUE(over);
    const DirtyRegion::Box o = over->Of(nullptr);
    // The part must grow to hold the touching box whole without losing what it covered on its own.
    EXPECT_LE(o.x0, w.x0);
    EXPECT_GE(o.x1, touching.x + touching.w);
    EXPECT_LT(o.x1, apart.x) << "a box the part does not touch stays out";
}
