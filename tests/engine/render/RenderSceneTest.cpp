/*
 * Draws small scenes through the renderer and checks pixels, coordinates or counters. The fixture
 * chains a camera to a 480x270 picture and that picture to an Image on a canvas, which shows it in
 * the window; tests add sprites or labels, call Draw and look pixels up with At. A picture pixel
 * is 0.01 units and the camera starts at the origin, so world (0, 0) falls at picture pixel (240,
 * 135), the point from which many expected numbers are counted. The renderer and window are
 * reached through static calls, so TearDown has to undo them before the next test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/render/BakedSprites.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Painter.h"
#include "engine/render/Picking.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Packed as RGBA with red in the top byte and alpha in the lowest, the order ReadPixels is
// compared in. Pixels from SDL surfaces in this file are ARGB instead.
constexpr uint32_t RED = 0xFF0000FF, BLUE = 0x0000FFFF, GREEN = 0x00FF00FF;

std::shared_ptr<Sprite> Solid(uint32_t rgba, int w, int h) {
    // Widening w before the multiplication keeps the pixel count from being computed in int.
    return std::make_shared<Sprite>(Texture::FromPixels(w, h, std::vector<uint32_t>(size_t(w) * h, rgba)),
                                    PixelRect{0, 0, w, h});
}

// A 960x540 window showing a 480x270 picture enlarged twice: the game's usual set-up.
class RenderScene : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(OpenHeadlessWindow());
        Renderer::Install();
        picture = RenderTexture::Create(480, 270);
        GameObject* camObject = GameObject::Create("Pixel Camera");
        camera = camObject->AddComponent<Camera>();
        // The size is half the view's height: 2 x 1.35 units over 270 rows gives 0.01 units a
        // pixel.
        camera->SetOrthographicSize(1.35f);
        camera->SetTargetTexture(picture);
        camera->backgroundColor = Color(0, 0, 0, 1);
        GameObject* canvasObject = GameObject::Create("Render Canvas");
        canvasObject->AddComponent<Canvas>();
        GameObject* imageObject = GameObject::Create("Render Image", canvasObject);
        image = imageObject->AddComponent<Image>();
        image->SetTexture(picture);
        image->SetSize({960, 540});
    }
    void TearDown() override {
        Renderer::Uninstall();
        EngineFixture::TearDown();
        Window::Close();
    }
    std::vector<uint32_t> Draw() {
        Renderer::DrawFrame();
        return picture->ReadPixels();
    }
    // Rows are stored from the top, while world y grows upwards, so the row is flipped:
    // yFromBottom 0 reads row 269 and 135 reads row 134. Valid input is 0 to 479 for x and 0 to
    // 269 for yFromBottom.
    uint32_t At(const std::vector<uint32_t>& px, int x, int yFromBottom) { return px[size_t(269 - yFromBottom) * 480 + x]; }

    std::shared_ptr<RenderTexture> picture;
    Camera* camera = nullptr;
    Image* image = nullptr;
};

} // namespace

TEST_F(RenderScene, PicturePixelsMapToTheWorldAtOneHundredthOfAUnit) {
    camera->gameObject().GetTransform().SetPosition({1, 2});
    EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 0.01f);
    // Pixel (0, 0) is the bottom-left corner: half of 480 pixels is 2.40 units left of the camera,
    // half of 270 is 1.35 units below it.
    Vec2 w = camera->TargetPixelToWorld({0, 0});
    EXPECT_NEAR(w.x, 1 - 2.40f, 1e-5);
    EXPECT_NEAR(w.y, 2 - 1.35f, 1e-5);
    // The point is 0.5 right of and 0.25 above the camera, so 240 + 50 and 135 + 25.
    Vec2 p = camera->WorldToTargetPixel({1.5f, 2.25f});
    EXPECT_NEAR(p.x, 290, 1e-3);
    EXPECT_NEAR(p.y, 160, 1e-3);
    Vec2 v = camera->WorldToViewportPoint({1, 2});
    EXPECT_NEAR(v.x, 0.5f, 1e-6);
    EXPECT_NEAR(v.y, 0.5f, 1e-6);
}

TEST_F(RenderScene, ScreenAndWorldRoundTripThroughTheEnlargedPicture) {
    // The picture fills the window at twice its size: screen = 2 x picture pixel.
    auto s = Picking::WorldToScreen(*camera, {0.5f, -0.25f});
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->x, (240 + 50) * 2, 1e-3);
    EXPECT_NEAR(s->y, (135 - 25) * 2, 1e-3);
    auto w = Picking::ScreenToWorld(*camera, *s);
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->x, 0.5f, 1e-5);
    EXPECT_NEAR(w->y, -0.25f, 1e-5);

    // A smaller image centred in the window leaves bars; the mapping follows the image.
    image->SetSize({480, 270});
    // The centred image starts at (960 - 480) / 2 = 240 and (540 - 270) / 2 = 135, now with one
    // screen pixel for each picture pixel.
    s = Picking::WorldToScreen(*camera, {0, 0});
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->x, 480, 1e-3);
    EXPECT_NEAR(s->y, 270, 1e-3);
    s = Picking::TargetToScreen(*camera, {0, 0});
    EXPECT_NEAR(s->x, 240, 1e-3);
    EXPECT_NEAR(s->y, 135, 1e-3);

    // The game's own pointer mapping wins when it sets one.
    Picking::SetPointerMapping({0.5f, 0.5f});
    // The mapping counts picture pixels per screen pixel, so 100 / 0.5 = 200. The image is still
    // the small centred one, which alone would have given 240 + 100 = 340.
    s = Picking::TargetToScreen(*camera, {100, 50});
    EXPECT_NEAR(s->x, 200, 1e-3);
    EXPECT_NEAR(s->y, 100, 1e-3);
}

TEST_F(RenderScene, ScreenPointOfFindsWhereAnObjectIsDrawn) {
    GameObject* button = GameObject::Create("Play Button");
    button->GetTransform().SetPosition({-1, 0.5f});
    auto s = Picking::ScreenPointOf(*button);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->x, (240 - 100) * 2, 1e-3);
    EXPECT_NEAR(s->y, (135 + 50) * 2, 1e-3);

    // On a canvas over a second camera's picture: through that camera, whatever the depths.
    GameObject* uiCamObject = GameObject::Create("UI Camera");
    auto* uiCamera = uiCamObject->AddComponent<Camera>();
    // Without a target picture the view spans the window: 2 x 2.7 units over 540 rows.
    uiCamera->SetOrthographicSize(2.7f); // straight into the window, 100 pixels a unit
    uiCamera->depth = -5;
    GameObject* ui = GameObject::Create("UI");
    auto* uiCanvas = ui->AddComponent<Canvas>();
    uiCanvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    uiCanvas->worldCamera = uiCamera;
    GameObject* label = GameObject::Create("Quit Button", ui);
    label->GetTransform().SetLocalPosition({30, -40}); // canvas pixels from the picture's centre
    s = Picking::ScreenPointOf(*label);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->x, 480 + 30, 1e-3);
    EXPECT_NEAR(s->y, 270 - 40, 1e-3);

    // Both cameras get a mask that leaves the layer out, since one camera that sees the button
    // would be enough to give it a screen point.
    camera->cullingMask = {"Default"};
    uiCamera->cullingMask = {"Default"};
    button->SetLayer(Layers::NameToLayer("Offstage"));
    EXPECT_FALSE(Picking::ScreenPointOf(*button)) << "no camera sees its layer";
    // Back on a visible layer first, so that being inactive is the only reason left for an empty
    // answer.
    button->SetLayer(0);
    button->SetActive(false);
    EXPECT_FALSE(Picking::ScreenPointOf(*button));
}

TEST_F(RenderScene, SpritesDrawBySortingLayerThenOrder) {
    SortingLayers::SetOrder({"Background", "Default", "Buddy"});
    auto make = [&](const char* name, uint32_t rgba, const char* layer, int order) {
        GameObject* o = GameObject::Create(name);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Solid(rgba, 20, 20);
        r->sortingLayer = layer;
        r->order = order;
        return r;
    };
    // Made front to back: creation order must not decide.
    make("front", GREEN, "Buddy", 0);
    make("middle high", BLUE, "Default", 5);
    make("middle low", RED, "Default", -3);
    // The highest order of all, in the lowest layer: it must still end up behind, because the
    // order counts only within a layer.
    auto* back = make("back", 0xFFFFFFFF, "Background", 100);
    auto px = Draw();
    EXPECT_EQ(At(px, 240, 135), GREEN);
    // 0.3 units is 30 pixels, so this 20 pixel square covers columns 260 to 279 and the others
    // stay on 230 to 249. Column 270 therefore shows it alone.
    back->gameObject().GetTransform().SetPosition({0.3f, 0}); // sticks out to the right, alone
    SpriteRenderer* onlyDefault = nullptr;
    SpriteRenderer::All().ForEach([&](SpriteRenderer& r) {
        if (r.gameObject().Name() == "front") r.SetEnabled(false);
        if (r.gameObject().Name() == "middle high") onlyDefault = &r;
    });
    px = Draw();
    EXPECT_EQ(At(px, 240, 135), BLUE);
    EXPECT_EQ(At(px, 270, 135), 0xFFFFFFFFu);
    // Drops the blue square from 5 to -10, below the red one at -3, so the next frame must sort
    // again instead of keeping the earlier order.
    onlyDefault->SetSortingOrder(-10);
    px = Draw();
    EXPECT_EQ(At(px, 240, 135), RED);
    EXPECT_EQ(At(px, 100, 50), 0x000000FFu) << "the camera's background";
}

TEST_F(RenderScene, SpritesLandOnWholePixelsDespiteRoundingErrors) {
    GameObject* o = GameObject::Create("dot");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Solid(RED, 2, 2);
    // 0.07 is not exact in binary: its pixel lands a hair below a whole number.
    o->GetTransform().SetPosition({0.07f - 0.0000005f, 0});
    // The square is 2 pixels wide around 240 + 7, so it belongs on columns 246 and 247. Its
    // position is about 0.00005 pixels short of that, and plain rounding down would shift it to
    // 245 and 246.
    auto px = Draw();
    EXPECT_EQ(At(px, 240 + 6, 135), RED);
    EXPECT_EQ(At(px, 240 + 7, 135), RED);
    EXPECT_EQ(At(px, 240 + 5, 135), 0x000000FFu);
    EXPECT_EQ(At(px, 240 + 8, 135), 0x000000FFu);
}

TEST_F(RenderScene, TintScaleAndCullingApply) {
    GameObject* o = GameObject::Create("tinted");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Solid(0xFFFFFFFF, 10, 10);
    r->color = Color(1, 0, 0);
    r->SetMaterialColor("_Color", Color(1, 1, 1, 1));
    o->GetTransform().SetLocalScale({3, 1});
    // Ten pixels stretched three times cover columns 225 to 254, so 254 is red and 256 is not. The
    // height stays 10, rows 130 to 139, so row 141 is background.
    auto px = Draw();
    EXPECT_EQ(At(px, 240 + 14, 135), RED);
    EXPECT_EQ(At(px, 240 + 16, 135), 0x000000FFu);
    EXPECT_EQ(At(px, 240, 135 + 6), 0x000000FFu);
    // The sprite's object was left on its first layer, which this mask does not name, so the
    // camera skips it.
    camera->cullingMask = {"UI"};
    px = Draw();
    EXPECT_EQ(At(px, 240, 135), 0x000000FFu);
}

TEST_F(RenderScene, TheWindowShowsThePictureEnlargedWithBars) {
    GameObject* o = GameObject::Create("dot");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Solid(RED, 2, 2);
    o->GetTransform().SetPosition({-2.39f, 1.34f}); // the picture's top-left corner pixel
    image->SetSize({480 * 1, 270 * 1});
    Renderer::DrawFrame();
    TempFolder tmp;
    const std::string path = (tmp.Root() / "bars.png").string();
    // The bars lie outside the camera's picture, so reading that back would not show them; the
    // check needs the window's own pixels.
    ASSERT_TRUE(Window::Instance()->Screenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_TRUE(s);
    // The loaded picture may have another pixel layout. Converting it makes each pixel one 32-bit
    // value, as the lookup below needs; the pitch is in bytes, hence the division by 4.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    auto pixel = [&](int x, int y) { return static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]; };
    EXPECT_EQ(argb->w, 960);
    EXPECT_EQ(pixel(240, 135), 0xFFFF0000u) << "the picture's corner sits at the centred image's corner";
    EXPECT_EQ(pixel(239, 135), 0xFF000000u) << "bars are black";
    EXPECT_EQ(pixel(240, 134), 0xFF000000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
}

TEST_F(RenderScene, LabelsLayOutOnceAndForceLayoutAllLaysOutNow) {
    GameObject* o = GameObject::Create("Label", &image->gameObject());
    auto* label = o->AddComponent<TextLabel>();
    label->SetText("你好，世界");
    Renderer::ForceLayoutAll();
    EXPECT_EQ(label->GlyphQuads().size(), 5u);
    // Layouts done so far. Drawing twice and forcing layout with unchanged text must not add to
    // it; new text must add exactly one.
    int built = label->Layout().LayoutCount();
    Renderer::DrawFrame();
    Renderer::DrawFrame();
    Renderer::ForceLayoutAll();
    EXPECT_EQ(label->Layout().LayoutCount(), built);
    label->SetText("hello");
    Renderer::ForceLayoutAll();
    EXPECT_EQ(label->Layout().LayoutCount(), built + 1);
    // Overlay canvases are in screen pixels: the label's quads land around its position.
    o->GetTransform().SetLocalPosition({10, 20});
    // Places the canvas without drawing a frame, so that LocalToWorld below answers in screen
    // pixels.
    Renderer::PlaceCanvases();
    Vec2 world = label->LocalToWorld(label->GlyphQuads()[0].Center());
    // From the window's centre plus the label's offset, -80 and +15 lead to the upper left of the
    // label's box, and +4 and -8 to the middle of an 8 by 16 glyph. That makes (414, 297).
    EXPECT_NEAR(world.x, 480 + 10 - 80 + 4, 1e-3);
    EXPECT_NEAR(world.y, 270 + 20 + 15 - 8, 1e-3);
}

TEST_F(RenderScene, DrawingWaitsForAPictureToBeWanted) {
    int before = Renderer::FramesDrawn();
    engine::Input::BeginFrame();
    // The flag says whether a picture is wanted: the frame runs either way, but only the second
    // call may raise the count.
    Engine::RunFrame(kDt, false);
    EXPECT_EQ(Renderer::FramesDrawn(), before);
    Engine::RunFrame(kDt, true);
    EXPECT_EQ(Renderer::FramesDrawn(), before + 1);
}

TEST_F(RenderScene, AFrameWithTheSameDrawsIsNotPaintedAgain) {
    GameObject* o = GameObject::Create("dot");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Solid(RED, 2, 2);
    // The first frame has nothing to be compared with, so it counts as changed and becomes the one
    // later frames are measured against.
    Draw();
    ASSERT_TRUE(Renderer::LastFrameChanged());
    // Paint over the picture behind the renderer's back: an unpainted frame leaves it so.
    auto Scribble = [&] {
        Painter painter;
        // Paints straight into the picture without the renderer's knowledge. The target is set
        // back to none afterwards, so later drawing does not land in it by accident.
        painter.SetTarget(picture.get());
        painter.Clear(Color(0, 1, 0));
        painter.SetTarget(nullptr);
    };
    Scribble();
    auto px = Draw();
    EXPECT_FALSE(Renderer::LastFrameChanged());
    // Green in the corner proves that nothing was painted: a real frame would have cleared it to
    // the camera's black.
    EXPECT_EQ(At(px, 0, 0), GREEN);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes add up, since none is undone: the new texture at the end is drawn moved, half
    // faded and in the smaller image.
    const Change changes[] = {
        {"a move", [&] { o->GetTransform().SetPosition({0.5f, 0}); }},
        {"a tint", [&] { r->color = Color(1, 1, 1, 0.5f); }},
        {"the picture's scale", [&] { image->SetSize({480, 270}); }},
        {"a new texture", [&] { r->sprite = Solid(BLUE, 2, 2); }},
    };
    // A request paints the whole frame, over anything drawn behind the renderer's back.
    Renderer::Invalidate();
    px = Draw();
    EXPECT_TRUE(Renderer::LastFrameChanged());
    EXPECT_EQ(At(px, 0, 0), 0x000000FFu);
    // A change is painted where it shows (the software renderer keeps the rest): just as a
    // whole frame would be painted.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        px = Draw();
        EXPECT_TRUE(Renderer::LastFrameChanged());
        // The first Draw may repaint only the part that changed. Forcing a full frame of the same
        // scene and comparing all pixels shows up anything left stale or painted wrongly.
        Renderer::Invalidate();
        EXPECT_EQ(px, Draw());
    }
}

TEST_F(RenderScene, OpaqueTexturesBlendOnlyWhenFaded) {
    struct Case {
        uint32_t pixel;
        float alpha;
        bool opaque;
        uint32_t shown;
    };
    // Opaque depends on the texture's own pixels and not on the tint, so the second row stays
    // opaque though it is drawn faded. Half of 255 over black is 127.5, shown as 0x80.
    const Case cases[] = {
        {RED, 1.0f, true, RED},
        {RED, 0.5f, true, 0x800000FFu},
        {0xFF000080u, 1.0f, false, 0x800000FFu},
    };
    GameObject* o = GameObject::Create("dot");
    auto* r = o->AddComponent<SpriteRenderer>();
    for (const Case& c : cases) {
        r->sprite = Solid(c.pixel, 2, 2);
        r->color = Color(1, 1, 1, c.alpha);
        EXPECT_EQ(r->sprite->Texture()->Opaque(), c.opaque);
        auto px = Draw();
        // Compares only the red byte, and allows a difference of 1 because blending may round
        // 127.5 either way.
        EXPECT_NEAR(int(At(px, 240, 135) >> 24), int(c.shown >> 24), 1) << std::hex << c.pixel << " at " << c.alpha;
    }
    EXPECT_TRUE(picture->Opaque());
}

TEST_F(RenderScene, BakedSpritesLookAsTheirRenderersDidInOnePictureThatClearsAndFollowsTheCamera) {
    const std::vector<uint32_t> empty = Draw();
    // A picture with a clear corner, so that turns, flips and covering all show.
    const uint32_t C = 0;
    // At 25 pixels a unit the 3 by 2 art measures 0.12 by 0.08 units, so each of its pixels covers
    // 4 by 4 in the picture and the rotated edges are large enough to compare.
    auto art = std::make_shared<Sprite>(Texture::FromPixels(3, 2, {RED, GREEN, C, BLUE, BLUE, GREEN}), PixelRect{0, 0, 3, 2},
                                        Vec2{0.5f, 0.5f}, 25);
    struct Pose {
        Vec2 at;
        float degrees;
        Vec2 scale;
        bool flipX;
        Color tint;
    };
    // The offsets are at most 0.05 units, less than the art's size, so the pieces overlap and a
    // wrong covering order would change the pixels.
    const Pose poses[] = {
        {{0, 0}, 0, {1, 1}, false, Color::White()},
        {{0.05f, 0.02f}, 30, {1, 1}, true, Color::White()},
        {{-0.03f, 0.04f}, -75, {2, 1}, false, Color(1, 0.5f, 0.5f)},
        {{0.01f, -0.05f}, 180, {1, 1}, false, Color::White()},
    };
    std::vector<SpriteRenderer*> renderers;
    for (const Pose& p : poses) {
        GameObject* o = GameObject::Create("piece");
        o->GetTransform().SetPosition(p.at);
        o->GetTransform().SetRotation(p.degrees);
        o->GetTransform().SetLocalScale(p.scale);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = art;
        r->flipX = p.flipX;
        r->color = p.tint;
        renderers.push_back(r);
    }
    // The reference: the four pieces drawn by their own renderers, before anything is baked.
    const std::vector<uint32_t> drawn = Draw();
    ASSERT_NE(drawn, empty);

    auto* bake = GameObject::Create("baked")->AddComponent<BakedSprites>();
    // Out of order, some already in the picture: each covers the ones made before it all the same.
    for (size_t i : {2, 3}) bake->Bake(*renderers[i], i);
    // Drawing between the two rounds gets pieces 2 and 3 into the picture first, so 1 and 0 have
    // to be fitted in underneath them. The index passed to Bake sets the place, not the order of
    // the calls.
    Draw();
    for (size_t i : {1, 0}) bake->Bake(*renderers[i], i);
    // Bake switches the source renderer off; otherwise each piece would be drawn twice.
    for (SpriteRenderer* r : renderers) EXPECT_FALSE(r->Enabled());
    EXPECT_EQ(Draw(), drawn);

    // A bake within what the picture already covers changes nothing but its pixels: still a change.
    GameObject* over = GameObject::Create("over");
    auto* overRenderer = over->AddComponent<SpriteRenderer>();
    overRenderer->sprite = art;
    overRenderer->color = Color(0, 0, 1);
    bake->Bake(*overRenderer);
    auto px = Draw();
    EXPECT_TRUE(Renderer::LastFrameChanged());
    EXPECT_NE(px, drawn);

    // A camera that moves gets the picture made again for its view.
    camera->gameObject().GetTransform().SetPosition({0.37f, -0.21f});
    // The camera has moved by 37 and 21 pixels. This frame comes from the baked picture and is
    // then compared with one drawn by the original renderers from the same place.
    const std::vector<uint32_t> baked = Draw();
    bake->gameObject().GetComponent<SpriteRenderer>()->SetEnabled(false);
    for (SpriteRenderer* r : renderers) r->SetEnabled(true);
    overRenderer->SetEnabled(true);
    EXPECT_EQ(Draw(), baked);
    // Back to the baked state with the originals off, so that after Clear a leftover pixel could
    // only come from the bake.
    bake->gameObject().GetComponent<SpriteRenderer>()->SetEnabled(true);
    for (SpriteRenderer* r : renderers) r->SetEnabled(false);
    overRenderer->SetEnabled(false);

    bake->Clear();
    // Returns the camera to where the empty frame was taken, so the two frames compare like with
    // like.
    camera->gameObject().GetTransform().SetPosition({0, 0});
    EXPECT_EQ(Draw(), empty);
    EXPECT_EQ(bake->Count(), 0u);
}
