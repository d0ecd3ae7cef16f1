// The dim behind the open panels, kept from frame to frame while the picture behind stands
// still, looks as the dim blended anew would, and follows the picture when it changes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "shell/DimmedBackdrop.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr app::OverlayPainter::Rgba kDim{0, 0, 0, 150};

class DimmedBackdropTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(OpenHeadlessWindow());
        Renderer::Install();
        picture = RenderTexture::Create(480, 270);
        Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(1.35f);
        camera->SetTargetTexture(picture);
        camera->backgroundColor = Color(0.9f, 0.6f, 0.3f, 1);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Image* image = GameObject::Create("Picture", canvas)->AddComponent<Image>();
        image->SetTexture(picture);
        image->SetSize({960, 540});
        // Every pixel its own colour, so a dim that is off by one anywhere shows.
        std::vector<uint32_t> px(size_t(64) * 48);
        for (size_t i = 0; i < px.size(); ++i) px[i] = 0x10203000u + uint32_t(i) * 0x01030500u | 0xFF;
        sprite = GameObject::Create("Thing")->AddComponent<SpriteRenderer>();
        sprite->sprite = std::make_shared<Sprite>(Texture::FromPixels(64, 48, px), PixelRect{0, 0, 64, 48});
    }
    void TearDown() override {
        Renderer::Uninstall();
        EngineFixture::TearDown();
        Window::Close();
    }
    // A frame painted whole, as a panel's change paints it, dimmed by `backdrop`: the window's pixels.
    std::vector<uint32_t> Paint(app::DimmedBackdrop& backdrop) {
        Renderer::Invalidate();
        Renderer::DrawFrame();
        SDL_Renderer* renderer = Window::Instance()->Renderer();
        backdrop.Paint(renderer, kDim);
        SDL_RenderFlush(renderer);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        std::vector<uint32_t> px(size_t(w) * size_t(h));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
        return px;
    }

    std::shared_ptr<RenderTexture> picture;
    SpriteRenderer* sprite = nullptr;
};

} // namespace

TEST_F(DimmedBackdropTest, KeptDimLooksAsTheDimBlendedAnewAndFollowsThePicture) {
    app::DimmedBackdrop backdrop;
    const std::vector<uint32_t> blended = Paint(backdrop);
    EXPECT_EQ(Paint(backdrop), blended) << "kept from the window";
    EXPECT_EQ(Paint(backdrop), blended) << "copied as kept";

    // The picture behind changes (a real-time tween under the panel): the dim is of the new one.
    sprite->gameObject().GetTransform().SetPosition({0.5f, 0.2f});
    const std::vector<uint32_t> moved = Paint(backdrop);
    EXPECT_NE(moved, blended);
    app::DimmedBackdrop fresh;
    EXPECT_EQ(Paint(fresh), moved);
    EXPECT_EQ(Paint(backdrop), moved);
    EXPECT_EQ(Paint(backdrop), moved);

    // Closed and opened again over another picture: nothing of the old one is shown.
    backdrop.Forget();
    sprite->gameObject().GetTransform().SetPosition({-0.5f, 0});
    app::DimmedBackdrop other;
    const std::vector<uint32_t> again = Paint(other);
    EXPECT_EQ(Paint(backdrop), again);
    EXPECT_EQ(Paint(backdrop), again);
}
