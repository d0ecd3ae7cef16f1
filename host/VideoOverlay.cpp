/*
 * Builds the video panel out of scene objects and drives it from a single clock. The constructor
 * creates the canvas and its children once; after that Advance adds the time it is given and
 * derives the picture, bar width and countdown from the total. The scene objects are held through
 * references that are checked before use, so the clock runs on to completion even if some of them
 * are gone.
 */
#include "host/VideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/content/Assets.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"

namespace app {

using namespace engine;
namespace {

constexpr Vec2 kPanelSize{320, 184};
// The panel's screen: 296x144, centred 8 px above the panel's centre.
constexpr Vec2 kScreenSize{296, 144};
constexpr Vec2 kScreenCentre{0, 8};
constexpr int kFrames = 4; // frames_ holds as many
// Four pictures at 0.15 s make a loop of 0.6 s.
constexpr double kFrameSeconds = 0.15;
constexpr float kBarWidth = 64;

std::shared_ptr<Sprite> LoadSprite(const std::string& name) {
    try {
        return Assets::Load<Sprite>("Sprites/UI/" + name + ".png");
    } catch (const std::exception&) {
        // The video still plays and completes without its pictures.
        return nullptr;
    }
}

Image* AddImage(GameObject* parent, const char* name, const std::string& sprite, Vec2 size, Vec2 at,
                Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(at);
    Image* image = object->AddComponent<Image>();
    image->SetSprite(LoadSprite(sprite));
    image->SetSize(size);
    image->pivot = pivot;
    // The overlay's images are left out of pointer picking.
    image->SetRaycastTarget(false);
    return image;
}

// Frames count from 0 in code but from 1 in the file names: frame 0 is "video_frame_1".
std::string FrameName(int frame) { return "video_frame_" + std::to_string(frame + 1); }

} // namespace

VideoOverlay::VideoOverlay(std::string placement, double seconds)
    : placement_(std::move(placement)), duration_(std::max(0.0, seconds)) {
    Show();
}

VideoOverlay::~VideoOverlay() {
    if (GameObject* root = root_.Get()) Object::Destroy(root);
}

void VideoOverlay::Show() {
    GameObject* root = GameObject::Create(OBJECT_NAME);
    root->DontDestroyOnLoad();
    root_ = root;
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = SORTING_ORDER;
    // Whole pixels, as large as fits with a margin around the panel.
    float scale = 2;
    // A 1280x720 window fits the panel 3.91 times by height; 0.8 of that is 3.13, so the scale is
    // 3. A window too small for the margin still gets 1, and without a window the scale stays 2.
    if (Window* window = Window::Instance())
        scale = std::max(1.0f, std::floor(std::min(window->Width() / kPanelSize.x, window->Height() / kPanelSize.y) * 0.8f));
    canvas->scaleFactor = scale;

    AddImage(root, "Panel", "video_panel", kPanelSize, {0, 0});
    for (int i = 0; i < kFrames; ++i) frames_[i] = LoadSprite(FrameName(i));
    picture_ = AddImage(root, "Picture", FrameName(0), kScreenSize, kScreenCentre);
    // Sits 16 px in from the screen's bottom-left corner, at (-132, -48).
    AddImage(root, "Play", "video_play", {24, 24},
             {kScreenCentre.x - kScreenSize.x / 2 + 16, kScreenCentre.y - kScreenSize.y / 2 + 16});
    const Vec2 barAt{kScreenCentre.x, kScreenCentre.y - kScreenSize.y / 2 + 16};
    AddImage(root, "Bar", "video_bar_frame", {68, 10}, barAt);
    // The pivot is the middle of the left edge, placed at x = -32, so a growing width extends the
    // bar to the right only. At its full 64 px it leaves 2 px of the 68 px frame on either side.
    barFill_ = AddImage(root, "Bar Fill", "video_bar_fill", {0, 6}, {barAt.x - kBarWidth / 2, barAt.y}, {0, 0.5f});

    GameObject* label = GameObject::Create("Countdown", root);
    label->GetTransform().SetLocalPosition(
        {kScreenCentre.x + kScreenSize.x / 2 - 20, kScreenCentre.y + kScreenSize.y / 2 - 14});
    TextLabel* text = label->AddComponent<TextLabel>();
    text->SetSize({32, 20});
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->wrap = false;
    countdown_ = text;
    // Fills in the first picture, the bar and the text without spending time. It must come last,
    // once the references it updates are set.
    Advance(0);
}

bool VideoOverlay::Advance(double seconds) {
    // Negative time is ignored and the total stops at the duration, which keeps the bar's share
    // within 0 to 1.
    elapsed_ = std::min(duration_, elapsed_ + std::max(0.0, seconds));
    if (Image* picture = picture_.Get()) {
        // At 0.5 s this is 3, the last picture; at 0.7 s it is 4 % 4 = 0, the first again.
        int frame = static_cast<int>(elapsed_ / kFrameSeconds) % kFrames;
        picture->SetSprite(frames_[frame]);
    }
    if (Image* fill = barFill_.Get()) {
        // A video of no length counts as fully played, which also avoids dividing 0 by 0.
        float done = duration_ > 0 ? static_cast<float>(elapsed_ / duration_) : 1.0f;
        fill->SetSize({kBarWidth * done, 6});
    }
    if (TextLabel* text = countdown_.Get()) text->SetText(CountdownText());
    return Finished();
}

GameObject* VideoOverlay::Root() const { return root_.Get(); }

double VideoOverlay::Remaining() const { return std::max(0.0, duration_ - elapsed_); }

// With 4.2 s left this gives "5". At the end the slack makes the value slightly negative, which
// rounds up to zero and shows "0".
std::string VideoOverlay::CountdownText() const {
    // A hair of slack, so 5 s stepped in sixtieths ends at "0" rather than "1".
    return std::to_string(static_cast<int>(std::ceil(Remaining() - 1e-6)));
}

} // namespace app
