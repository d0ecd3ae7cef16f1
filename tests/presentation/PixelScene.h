/*
 * Gives rendering tests an off-screen window and a way to read pictures back as plain numbers. A
 * test opens the window first, then either loads a scene or calls BuildPipeline, runs its frames
 * and hands a saved screenshot to ReadPicture. That fills shot, shotW and shotH, which the derived
 * fixtures index to compare single pixels.
 */
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "presentation/ReferenceResolutionSetter.h"
#include "presentation/RenderTextureSetter.h"

// The game's pixel pipeline built in code over an off-screen window: a pixel camera drawing into
// the setter's picture, shown by an image on an overlay canvas, with the resolution setter.
class PixelScene : public EngineFixture {
protected:
    // A failed ASSERT leaves only this function: the renderer is then not installed, but the
    // calling test carries on.
    void OpenWindow(int width, int height) {
        ASSERT_TRUE(OpenHeadlessWindow(width, height));
        engine::Renderer::Install();
    }

    void BuildPipeline() {
        engine::GameObject* camObject = engine::GameObject::Create("Pixel Camera");
        camera = camObject->AddComponent<engine::Camera>();
        camera->main = true;
        setter = camObject->AddComponent<RenderTextureSetter>();
        engine::GameObject* canvasObject = engine::GameObject::Create("Render Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        image = engine::GameObject::Create("Render Image", canvasObject)->AddComponent<engine::Image>();
        setter->pixelSceneCameras = {engine::Ref<engine::Camera>(camera)};
        setter->renderImages = {engine::Ref<engine::Image>(image)};
        // Fields first, then its creation calls, as a scene load does.
        engine::GameObject* pixelPerfect = engine::GameObject::Create("Pixel Perfect");
        pixelPerfect->SetActive(false);
        resolution = pixelPerfect->AddComponent<ReferenceResolutionSetter>();
        resolution->renderTextureSetter = setter;
        pixelPerfect->SetActive(true);
    }

    // The window closes last, so neither the renderer's removal nor the base teardown runs without
    // one. Tests also call this by hand, followed by SetUp, to try several window sizes.
    void TearDown() override {
        engine::Renderer::Uninstall();
        EngineFixture::TearDown();
        engine::Window::Close();
    }

    // The pivot is a fraction of the sprite's size: the default is its centre, {0, 0} its
    // bottom-left corner.
    static std::shared_ptr<engine::Sprite> Solid(uint32_t rgba, int w, int h, engine::Vec2 pivot = {0.5f, 0.5f}) {
        return std::make_shared<engine::Sprite>(
            engine::Texture::FromPixels(w, h, std::vector<uint32_t>(size_t(w) * h, rgba)), engine::PixelRect{0, 0, w, h},
            pivot);
    }

    // Reads a picture file into shot, as 0xRRGGBB from the top-left, row by row.
    void ReadPicture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_TRUE(loaded) << path;
        // RGBA32 means bytes in the order R, G, B, A on any machine, which the indexing of p below
        // relies on.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(s) << path;
        shotW = s->w;
        shotH = s->h;
        shot.assign(size_t(s->w) * s->h, 0);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // Rows are stepped by pitch, since a surface may pad them beyond four bytes a
                // pixel. Alpha is dropped, so opaque red becomes 0xFF0000 and black 0.
                const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch + size_t(x) * 4;
                shot[size_t(y) * s->w + x] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            }
        SDL_FreeSurface(s);
    }

    std::vector<uint32_t> shot;
    int shotW = 0, shotH = 0;
    // Null until BuildPipeline sets them. The scene owns the objects, so after a TearDown they
    // need a new BuildPipeline before use.
    engine::Camera* camera = nullptr;
    RenderTextureSetter* setter = nullptr;
    engine::Image* image = nullptr;
    ReferenceResolutionSetter* resolution = nullptr;
};
