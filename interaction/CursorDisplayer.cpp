#include "interaction/CursorDisplayer.h"

#include <algorithm>
#include <string>

#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr size_t kTypes = static_cast<size_t>(CursorType::NUM_CURSOR_TYPES);
}

std::string CursorDisplayer::ListProblem() const {
    if (cursorTextures.size() < kTypes)
        return "cursorTextures holds " + std::to_string(cursorTextures.size()) + " sprites, " +
               std::to_string(kTypes) + " needed (one for each cursor type)";
    if (cursorDownTextures.size() < cursorTextures.size())
        return "cursorDownTextures holds " + std::to_string(cursorDownTextures.size()) +
               " sprites, fewer than the " + std::to_string(cursorTextures.size()) + " of cursorTextures";
    return {};
}

void CursorDisplayer::ManagedInitialize() {
    std::string problem = ListProblem();
    if (!problem.empty()) engine::Log::Error("CursorDisplayer on \"" + gameObject().Path() + "\": " + problem);
}

void CursorDisplayer::SetCursorDown(bool down, CursorType type) {
    const auto& list = down ? cursorDownTextures : cursorTextures;
    size_t i = static_cast<size_t>(std::max(0, static_cast<int>(type)));
    if (!cursorTextures.empty()) i = std::min(i, cursorTextures.size() - 1);
    if (cursorTextures.empty() || i >= list.size()) {
        // Reported at load already when the lists came short from the scene; once is enough.
        if (!reportedAtRunTime) {
            reportedAtRunTime = true;
            engine::Log::Error("CursorDisplayer on \"" + gameObject().Path() + "\": no " +
                               (down ? "pressed" : "normal") + " sprite for cursor type " +
                               std::to_string(static_cast<int>(type)) + "; the cursor keeps its sprite");
        }
        return;
    }
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite(list[i]);
}
