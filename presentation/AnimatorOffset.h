#pragma once
#include <string>

#include "core/ManagedBehaviour.h"

// Starts otherwise identical animated objects at different points of their cycle: each time it is
// enabled it plays a state of the object's animator from a chosen or random normalised time.
class AnimatorOffset : public ManagedBehaviour {
public:
    std::string initialStateId;
    bool randomOffset = false;
    float specificOffset = 0;

    void ManagedOnEnable() override;
};
