// The animation folder's component types and its content loaders.
#include "engine/animation/AnimationReader.h"
#include "engine/animation/Animator.h"
#include "engine/content/Assets.h"
#include "engine/scene/Registry.h"

using namespace engine;

namespace {

// Controllers and clips named in scene data load from content/Animations/, once, shared.
[[maybe_unused]] const bool animationLoaders = [] {
    Assets::RegisterLoader<AnimatorController>(&AnimationReader::LoadController);
    Assets::RegisterLoader<AnimationClip>(&AnimationReader::LoadClip);
    return true;
}();

} // namespace

BUDDY_REGISTER_COMPONENT(Animator, t) {
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("playOnStart", &Animator::playOnStart)
        .Op("Play", &Animator::PlayFromStart)
        .Op("Rebind", &Animator::Rebind);
}
