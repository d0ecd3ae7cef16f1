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
// twin while it is held. A renderer on a child of the cursor is placed so that the sprite's
// hotspot pixel (its tip) lies on the cursor's point, where the pointer picks.
class CursorDisplayer : public ManagedBehaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vec2 hotspot; // in sprite pixels from the top-left corner
    std::vector<std::shared_ptr<engine::Sprite>> cursorTextures;     // by CursorType, button up
    std::vector<std::shared_ptr<engine::Sprite>> cursorDownTextures; // by CursorType, button held

    // A type beyond the normal list shows its last sprite; the pressed list is indexed the same
    // way, so it must hold at least as many sprites. Lists too short to show anything leave the
    // sprite as it is.
    void SetCursorDown(bool down, CursorType type);

    // What is wrong with each list, or "" when it can show every cursor type. A scene file with a
    // short list is refused at load.
    std::string NormalListProblem() const;
    std::string PressedListProblem() const;

private:
    bool reportedAtRunTime = false;
};
