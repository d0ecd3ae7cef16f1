#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    float speed = 1;  // times the animator's own speed
    std::shared_ptr<AnimationClip> clip;
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;  // played when the animator starts; may be empty
    std::vector<AnimatorState> states;

    const AnimatorState* FindState(std::string_view stateName) const;
};

// The named states an Animator plays, in layers; layers later in the list are applied after (and
// so over) earlier ones. Read from content by AnimationReader.
class AnimatorController {
public:
    std::vector<AnimatorLayer> layers;
    std::string source;  // the file it was read from, for messages

    // The first layer holding a state of that name; -1 when none does.
    int LayerOf(std::string_view stateName) const;
};

} // namespace engine
