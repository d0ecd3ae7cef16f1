#include "shell/GearPlace.h"

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "interaction/UIButton.h"
#include "presentation/ReferenceResolutionSetter.h"

namespace app {
namespace {

using Rect = OverlayPainter::Rect;

constexpr int kSize = 24, kMargin = 4;
constexpr float kPixelsPerUnit = 100;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each button's collider in picture pixels from the top-left, as the cursor meets it.
std::vector<Rect> ButtonRects(int picW, int picH) {
    std::vector<Rect> rects;
    ReferenceResolutionSetter* setter = ReferenceResolutionSetter::Instance();
    if (!setter) return rects;
    const engine::Vec2 centre = setter->transform().Position();
    std::vector<UIButton*> buttons;
    engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
        root.GetComponentsInChildren<UIButton>(buttons, true);
        return true;
    });
    for (UIButton* button : buttons) {
        const auto* box = button->gameObject().GetComponent<engine::BoxCollider2D>();
        if (!box) continue;
        const engine::Vec2 at = button->transform().Position() + box->Offset() - centre;
        const engine::Vec2 size = box->Size();
        const float left = float(picW) / 2 + (at.x - size.x / 2) * kPixelsPerUnit;
        const float top = float(picH) / 2 - (at.y + size.y / 2) * kPixelsPerUnit;
        rects.push_back(Rect{int(std::floor(left)), int(std::floor(top)), int(std::ceil(size.x * kPixelsPerUnit)),
                             int(std::ceil(size.y * kPixelsPerUnit))});
    }
    return rects;
}

} // namespace

Rect GearPlace(int picW, int picH) {
    const Rect corner{picW - kSize - kMargin, kMargin, kSize, kSize};
    const std::vector<Rect> buttons = ButtonRects(picW, picH);
    for (Rect gear = corner; gear.x >= picW / 2; gear.x -= 2) {
        bool free = true;
        for (const Rect& button : buttons) free = free && !Overlap(gear, button);
        if (free) return gear;
    }
    return corner;
}

} // namespace app
