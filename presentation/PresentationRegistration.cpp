// The presentation component types, by the names the scene files use.
#include "engine/scene/TypeBuilder.h"

#include "presentation/MatchPosition.h"
#include "presentation/SineWaveMovement.h"

BUDDY_REGISTER_COMPONENT(SineWaveTransform, t) {
    t.Property("Modifier", &SineWaveTransform::Modifier, &SineWaveTransform::SetModifier)
        .Field("magnitude", &SineWaveTransform::magnitude)
        .Field("speed", &SineWaveTransform::speed)
        .Field("timeOffset", &SineWaveTransform::timeOffset);
}
BUDDY_REGISTER_COMPONENT(SineWaveMovement, t) { t.Inherit<SineWaveTransform>(); }

BUDDY_REGISTER_COMPONENT(MatchPosition, t) {
    t.Field("target", &MatchPosition::target)
        .Field("offset", &MatchPosition::offset)
        .Field("x", &MatchPosition::x)
        .Field("y", &MatchPosition::y)
        .Field("z", &MatchPosition::z)
        .Field("destroyIfTargetNull", &MatchPosition::destroyIfTargetNull);
}
