// The foundation components scene files can name, and their fields.
#include "core/CustomCoroutine.h"
#include "core/GameClock.h"
#include "core/TimedBehaviour.h"
#include "engine/scene/Registry.h"

BUDDY_REGISTER_COMPONENT(GameClock, t) { (void)t; }
BUDDY_REGISTER_COMPONENT(CustomCoroutine, t) { (void)t; }
