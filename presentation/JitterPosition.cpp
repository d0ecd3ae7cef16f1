/*
 * Eases an offset toward random targets and adds it, scaled by amount, to the local position
 * recorded in Start. Updates and Stop both write positions based on that record, so Start has to
 * run before either.
 */
#include "presentation/JitterPosition.h"

#include "settings/Settings.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {

engine::Vec2 RandomInsideUnitCircle() {
    // Points from the square are redrawn until one falls inside the circle, which spreads them
    // evenly over its area.
    for (;;) {
        engine::Vec2 p{engine::Random::Value() * 2 - 1, engine::Random::Value() * 2 - 1};
        if (p.SqrLength() <= 1) return p;
    }
}

} // namespace

void JitterPosition::Start() { originalPos = transform().LocalPosition(); }

void JitterPosition::ManagedUpdate() {
    float dt = engine::Time::DeltaTime();
    // The displacement is divided by the frame time; with time standing still nothing moves.
    if (dt <= 0) return;
    // The timer and offsets freeze here, so the jitter later resumes from where it was.
    if (Settings::Current().reduceMotion) {
        transform().SetLocalPosition(originalPos);
        return;
    }

    jitterTimer += dt;
    if (jitterTimer > jitterFrequency) {
        intendedJitterValue = NewTarget();
        jitterTimer = 0;
    }
    // The clamp stops a long frame from overshooting: at speed 5, a 0.3 s frame gives 1.5, cut to
    // 1.
    float t = std::clamp(dt * jitterSpeed, 0.0f, 1.0f);
    currentJitterValue += (intendedJitterValue - currentJitterValue) * t;

    // A frame of 0.005 s gives exactly amount; one of 0.02 s gives a quarter of it.
    float scale = amount / (dt * 200);
    transform().SetLocalPosition({originalPos.x + currentJitterValue.x * scale,
                                  originalPos.y + (onlyX ? 0 : currentJitterValue.y * scale)});
}

void JitterPosition::Stop() {
    SetEnabled(false);
    transform().SetLocalPosition(originalPos);
}

engine::Vec2 JitterPosition::NewTarget() const {
    engine::Vec2 p = RandomInsideUnitCircle();
    if (!toFullExtent) return p;
    // A point almost at the centre has no usable direction, so it becomes a zero target.
    return p.Length() < 0.00001f ? engine::Vec2{} : p.Normalized();
}
