// The buddy's component types, by the names the scene files use.
#include "buddy/BuddyArtRandomizer.h"
#include "buddy/DeathHandler.h"
#include "engine/scene/TypeBuilder.h"

BUDDY_REGISTER_COMPONENT(DeathHandler, t) { (void)t; }

BUDDY_REGISTER_COMPONENT(BuddyArtRandomizer, t) { t.Field("spriteColors", &BuddyArtRandomizer::spriteColors); }
