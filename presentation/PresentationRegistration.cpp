// The presentation's component types, by the names the scene files use.
#include "engine/scene/TypeBuilder.h"
#include "presentation/MatchPosition.h"
#include "presentation/SineWaveMovement.h"

BUDDY_REGISTER_COMPONENT(SineWaveMovement, t) {
    t.Property("Modifier", &SineWaveMovement::Modifier, &SineWaveMovement::SetModifier)
        .Field("magnitude", &SineWaveMovement::magnitude)
        .Field("speed", &SineWaveMovement::speed)
        .Field("timeOffset", &SineWaveMovement::timeOffset);
}

BUDDY_REGISTER_COMPONENT(MatchPosition, t) {
    t.Field("target", &MatchPosition::target)
        .Field("offset", &MatchPosition::offset)
        .Field("x", &MatchPosition::x)
        .Field("y", &MatchPosition::y)
        .Field("destroyIfTargetNull", &MatchPosition::destroyIfTargetNull);
}
