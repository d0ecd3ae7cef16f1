#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "interaction/CursorType.h"

// Shows the cursor's sprite: one per cursor type while the primary button is up, and its pressed
// twin while it is held.
class CursorDisplayer : public ManagedBehaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> cursorTextures;     // by CursorType, button up
    std::vector<std::shared_ptr<engine::Sprite>> cursorDownTextures; // by CursorType, button held

    // A type beyond the normal list shows its last sprite; the pressed list is indexed the same
    // way, so it must hold at least as many sprites. Lists too short to show anything leave the
    // sprite as it is.
    void SetCursorDown(bool down, CursorType type);

    // The lists' problem, or "" when they can show every cursor type.
    std::string ListProblem() const;

protected:
    // Reports short lists once, at load, naming the object.
    void ManagedInitialize() override;

private:
    bool reportedAtRunTime = false;
};
