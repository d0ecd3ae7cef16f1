#pragma once
#include <cstdint>

#include "minigames/RPGEntity.h"

// An enemy of the battle. Enemies live as templates in the tier lists; each fight uses a copy.
class RPGEnemy : public RPGEntity {
public:
    int32_t expReward = 0; // experience for defeating it
};
