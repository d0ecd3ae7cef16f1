#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

// Scrolls the texture of its object's sprite renderer. Runs on the engine's own frame, not the
// game's loop. A renderer has the one material, number 0.
class ScrollUV : public engine::Component {
public:
    int materialIndex = 0;
    engine::Vec2 startOffset;
    engine::Vec2 scrollVector;
    float scrollSpeed = 0;

    ScrollUV();
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> scrolled;
};
