/*
 * Feeds pointer presses and releases to a button one frame at a time and counts the clicks that
 * come out. The fixture puts a 40 by 20 button at a known place on the screen, and its click
 * listener raises the counter that the tests read. A click spans two frames, one with the pointer
 * down and one with it up.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>()->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
        object = GameObject::Create("Button", canvasObject);
        object->GetTransform().SetLocalPosition({100, 50}); // from the screen's centre, (480, 270)
        image = object->AddComponent<Image>();
        image->SetSize({40, 20}); // x 560..600, y 310..330 on screen
        button = object->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        Input::FeedPointerInWindow(true);
        Step();
    }
    // Position and button state are fed before RunFrame, so that frame acts on both; a press and
    // its release take two calls.
    void Frame(Vec2 at, bool down) {
        Input::BeginFrame();
        Input::FeedPointerPosition(at);
        Input::FeedPointerButton(down);
        Engine::RunFrame(kDt, false);
    }

    GameObject* object = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(ButtonTest, AClickIsAPressAndAReleaseBothOverTheGraphic) {
    // The button's middle is (480 + 100, 270 + 50) = (580, 320), so edge is its top left corner
    // and out lies 10 pixels past its right side.
    const Vec2 in{590, 315}, edge{560, 330}, out{610, 320};
    struct Case {
        const char* name;
        Vec2 press, release;
        int clicks;
    } cases[] = {
        {"inside", in, in, 1},
        {"on the edge", edge, edge, 1},
        {"released outside", in, out, 0},
        {"pressed outside", out, in, 0},
    };
    for (const Case& c : cases) {
        // The cases share one button and one counter, so the count starts again here.
        clicks = 0;
        Frame(c.press, true);
        Frame(c.release, false);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(ButtonTest, AButtonThatCannotBePressedTakesNoClick) {
    const Vec2 in{580, 320};
    struct Case {
        const char* name;
        void (*set)(Button&, Image&, bool);
    } cases[] = {
        {"not interactable", [](Button& b, Image&, bool on) { b.SetInteractable(on); }},
        {"disabled", [](Button& b, Image&, bool on) { b.SetEnabled(on); }},
        {"no pointer target", [](Button&, Image& i, bool on) { i.SetRaycastTarget(on); }},
    };
    for (const Case& c : cases) {
        clicks = 0;
        c.set(*button, *image, false);
        Frame(in, true);
        Frame(in, false);
        EXPECT_EQ(clicks, 0) << c.name;
        // Switched off between press and release: the press is forgotten.
        c.set(*button, *image, true);
        Frame(in, true);
        c.set(*button, *image, false);
        Frame(in, false);
        c.set(*button, *image, true);
        // One more frame with the pointer up, now that the button works again, would show a click
        // that had merely been held back.
        Frame(in, false);
        EXPECT_EQ(clicks, 0) << c.name;
    }
}
