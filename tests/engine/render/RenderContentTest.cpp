/*
 * Loads render components and sprites from real files on disk and checks what arrives in the
 * engine. The fixture opens a headless window, writes a sprite sheet into a temporary folder and
 * makes that folder the content root; a test then adds a scene or picture file and loads it by a
 * path relative to the root. The scene test follows JSON fields through SceneLoader into live
 * components, while the other expects ContentError for paths that yield no sprite.
 */
#include <gtest/gtest.h>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "support/ScopedContentFolder.h"
#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class RenderContent : public EngineFixture {
protected:
    // The engine and window come first, then the files, and only then does the content root point
    // at the finished folder.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(OpenHeadlessWindow());
        temp = std::make_unique<TempFolder>("buddy-render-content");
        root = temp->Root();
        fs::create_directories(root / "Sprites");
        fs::create_directories(root / "scenes");
        // 16 by 8 pixels hold exactly two 8 by 8 cells, one for each name in the sheet's JSON.
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(png, nullptr, 0xFFFF8000u);
        IMG_SavePNG(png, (root / "Sprites" / "hands.png").string().c_str());
        SDL_FreeSurface(png);
        std::ofstream(root / "Sprites" / "hands.json")
            << R"({"texture": "hands.png", "grid": {"cellWidth": 8, "cellHeight": 8, "names": ["left", "right"]}})";
        content = std::make_unique<ScopedContentFolder>(root);
    }
    // Scene objects go first, while the window and content root they were built with still exist.
    // The folder on disk goes last, because the content root points into it.
    void TearDown() override {
        EngineFixture::TearDown();
        content.reset();
        Window::Close();
        temp.reset();
    }
    void WriteScene(const char* json) { std::ofstream(root / "scenes" / "Render.json") << json; }

    std::unique_ptr<TempFolder> temp;
    std::unique_ptr<ScopedContentFolder> content;
    fs::path root;
};

} // namespace

TEST_F(RenderContent, ScenesSetEveryRenderField) {
    WriteScene(R"({"objects": [
      {"name": "Pixel Camera", "components": [{"type": "Camera", "orthographicSize": 1.35, "depth": 1,
        "cullingMask": ["Default", "UI"], "backgroundColor": "#102030", "main": true}]},
      {"name": "Hand", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/hands.png",
        "color": "#FF000080", "flipX": true, "sortingLayer": "Buddy", "order": 3, "textureOffset": [0.5, 0]}]},
      {"name": "UI", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera",
        "worldCamera": {"object": "Pixel Camera", "component": "Camera"}, "sortingOrder": 2}],
       "children": [
         {"name": "Label", "components": [{"type": "TextLabel", "text": "你好", "fontSize": 32,
           "lineSpacing": 1.5, "alignment": "MiddleCenter", "color": "#FFFFFF", "size": [120, 40],
           "raycastTarget": false}]},
         {"name": "Picture", "components": [{"type": "Image", "sprite": "Sprites/hands.png", "size": [32, 16]}]}]}
    ]})");
    SceneLoader::Load("scenes/Render.json");
    auto* cam = GameObject::Find("Pixel Camera")->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 1.35f);
    EXPECT_EQ(Camera::Main(), cam);
    EXPECT_TRUE(cam->SeesLayer(0));
    auto* hand = GameObject::Find("Hand")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(hand && hand->Sprite());
    // Asking for the sheet by its picture name gives the whole 16 pixel width, not one 8 pixel
    // cell.
    EXPECT_EQ(hand->Sprite()->Rect().w, 16);
    EXPECT_TRUE(hand->flipX);
    EXPECT_EQ(hand->SortingLayerName(), "Buddy");
    EXPECT_EQ(hand->SortingOrder(), 3);
    EXPECT_EQ(hand->MainTextureOffset(), Vec2(0.5f, 0));
    auto* canvas = GameObject::Find("UI")->GetComponent<Canvas>();
    EXPECT_EQ(canvas->worldCamera.Get(), cam);
    EXPECT_EQ(canvas->EffectiveMode(), CanvasRenderMode::ScreenSpaceCamera);
    auto* label = GameObject::Find("UI/Label")->GetComponent<TextLabel>();
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->RaycastTarget());
    // Two characters make two quads, and at font size 32 the first quad is 32 pixels wide, which
    // shows that the size from the scene reached the layout.
    EXPECT_EQ(label->GlyphQuads().size(), 2u);
    EXPECT_EQ(label->GlyphQuads()[0].corners[2].x - label->GlyphQuads()[0].corners[1].x, 32);
    EXPECT_TRUE(GameObject::Find("UI/Picture")->GetComponent<Image>()->Sprite());
}

// Three ways to fail: no such file, a file whose bytes are not a picture, and a path that climbs
// out of the content root.
TEST_F(RenderContent, AMissingSpriteIsAContentError) {
    EXPECT_THROW(Assets::Load<Sprite>("Sprites/missing.png"), ContentError);
    std::ofstream(root / "Sprites" / "broken.png") << "not a picture";
    EXPECT_THROW(Assets::Load<Sprite>("Sprites/broken.png"), ContentError);
    EXPECT_THROW(Assets::Load<Sprite>("../outside.png"), ContentError);
}
