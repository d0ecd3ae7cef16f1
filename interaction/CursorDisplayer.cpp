/*
 * Turns a cursor type and a button state into a sprite on the renderer, then shifts the renderer
 * so that the hotspot stays on its parent's origin.
 */
#include "interaction/CursorDisplayer.h"

#include <algorithm>
#include <string>

#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr size_t kTypes = static_cast<size_t>(CursorType::NUM_CURSOR_TYPES);
}

std::string CursorDisplayer::NormalListProblem() const {
    if (cursorTextures.size() >= kTypes) return {};
    return "holds " + std::to_string(cursorTextures.size()) + " sprites, " + std::to_string(kTypes) +
           " needed (one for each cursor type)";
}

// 3 normal and 2 pressed sprites fail here although kTypes is 1.
std::string CursorDisplayer::PressedListProblem() const {
    if (cursorDownTextures.size() >= cursorTextures.size()) return {};
    return "holds " + std::to_string(cursorDownTextures.size()) + " sprites, fewer than the " +
           std::to_string(cursorTextures.size()) + " of cursorTextures";
}

void CursorDisplayer::SetCursorDown(bool down, CursorType type) {
    const auto& list = down ? cursorDownTextures : cursorTextures;
    size_t i = static_cast<size_t>(std::max(0, static_cast<int>(type)));
    // The normal list sets the limit even while the button is held, so both states use one index.
    if (!cursorTextures.empty()) i = std::min(i, cursorTextures.size() - 1);
    if (cursorTextures.empty() || i >= list.size()) {
        // A scene file cannot get here (its lists are checked at load); lists set in code are
        // reported once.
        if (!reportedAtRunTime) {
            reportedAtRunTime = true;
            engine::Log::Error("CursorDisplayer on \"" + gameObject().Path() + "\": no " +
                               (down ? "pressed" : "normal") + " sprite for cursor type " +
                               std::to_string(static_cast<int>(type)) + "; the cursor keeps its sprite");
        }
        return;
    }
    engine::SpriteRenderer* r = spriteRenderer.Get();
    if (!r) return;
    const std::shared_ptr<engine::Sprite>& sprite = list[i];
    r->SetSprite(sprite);
    // Without a parent the local position is the world position, and the offset would overwrite
    // it.
    if (!sprite || !r->gameObject().Parent()) return;
    const engine::Vec2 pivot = sprite->PivotPixels();
    const float height = static_cast<float>(sprite->Rect().h);
    const float ppu = sprite->PixelsPerUnit();
    // The pivot counts up from the bottom edge, the hotspot down from the top. A sprite 16 pixels
    // high with pivot (8, 8), hotspot (0, 0) and 16 pixels per unit lands at (0.5, -0.5).
    r->transform().SetLocalPosition({(pivot.x - hotspot.x) / ppu, (hotspot.y - (height - pivot.y)) / ppu});
}
