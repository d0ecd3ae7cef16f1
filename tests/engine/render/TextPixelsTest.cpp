#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class TextPixels : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(OpenHeadlessWindow());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Window::Close();
    }

    // The label's pixels in a picture of `rows` rows (one picture pixel per 0.01 units, as the
    // game's pixel camera draws), cropped to what the text covers, as '#' and '.'.
    std::vector<std::string> Draw(const std::string& text, int rows) {
        auto picture = RenderTexture::Create(200, rows);
        Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetTargetTexture(picture);
        camera->SetOrthographicSize(float(rows / 2) / 100.0f);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
        canvas->GetTransform().SetLocalScale({0.01f, 0.01f});
        canvas->GetTransform().SetPosition({0, 0.6f});
        TextLabel* label = GameObject::Create("Label", canvas)->AddComponent<TextLabel>();
        label->text = text;
        label->size = {100, 16};
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::Black();
        camera->backgroundColor = Color::White();
        Renderer::DrawFrame();
        std::vector<uint32_t> px = picture->ReadPixels();
        Object::Destroy(&camera->gameObject());
        Object::Destroy(canvas);

        int x0 = 200, x1 = -1, y0 = rows, y1 = -1;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 200; ++x)
                if (px[size_t(y) * 200 + x] != 0xFFFFFFFFu) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        std::vector<std::string> out;
        for (int y = y0; y <= y1; ++y) {
            std::string line;
            for (int x = x0; x <= x1; ++x) line += px[size_t(y) * 200 + x] != 0xFFFFFFFFu ? '#' : '.';
            out.push_back(line);
        }
        return out;
    }
};

} // namespace

// Every picture height the game chooses shows a text with the same pixels: no glyph row is lost
// or doubled when the units-per-pixel come out a hair off 0.01.
TEST_F(TextPixels, GlyphsKeepEveryRowAtEveryPictureHeight) {
    std::vector<std::string> reference = Draw("Buddy's room", 270);
    ASSERT_FALSE(reference.empty());
    for (int rows : {240, 242, 256, 260, 274, 280}) {
        SCOPED_TRACE(rows);
        EXPECT_EQ(Draw("Buddy's room", rows), reference);
    }
}
