#include "presentation/ScrollUV.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

// The texture repeats, so only the fraction shows; keeping just that stops a scroll that runs
// for days from losing float precision.
float Wrap(float v) { return v - std::floor(v); }

} // namespace

ScrollUV::ScrollUV() { SetTicks(engine::Tick::Update); }

void ScrollUV::Start() {
    engine::SpriteRenderer* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!renderer || materialIndex != 0 || !renderer->HasMainTexture()) {
        SetEnabled(false);
        return;
    }
    scrolled = renderer;
    renderer->SetMainTextureOffset(startOffset);
}

void ScrollUV::Update() {
    engine::SpriteRenderer* renderer = scrolled.Get();
    if (!renderer || !renderer->HasMainTexture()) return;
    engine::Vec2 offset = renderer->MainTextureOffset() + scrollVector * (scrollSpeed * engine::Time::DeltaTime());
    renderer->SetMainTextureOffset({Wrap(offset.x), Wrap(offset.y)});
}
