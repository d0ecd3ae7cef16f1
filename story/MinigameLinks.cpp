/*
 * Gives the story static queries and commands on the mini-games and the ager, each with a neutral
 * result when its piece is absent. The BUDDY_HAS_ macros decide at compile time whether a body
 * touches the piece at all, and null checks cover a scene without it at run time. Both cases end
 * in the same fallback, so callers need no checks of their own.
 */
#include "story/MinigameLinks.h"

#include "engine/scene/GameObject.h"

// The mini-games and the ager are built beside the story; each link compiles in once its piece is
// part of the build.
#if __has_include("minigames/BallThrower.h")
#include "minigames/BallThrower.h"
#define BUDDY_HAS_BALL_THROWER 1
#endif
#if __has_include("minigames/FoodSpawner.h")
#include "minigames/FoodSpawner.h"
#define BUDDY_HAS_FOOD_SPAWNER 1
#endif
#if __has_include("minigames/RPGManager.h")
#include "minigames/RPGManager.h"
#define BUDDY_HAS_RPG_MANAGER 1
#endif
#if __has_include("buddy/BuddyAger.h")
#include "buddy/BuddyAger.h"
#define BUDDY_HAS_AGER 1
#endif

int32_t MinigameLinks::BallsCaught(const engine::GameObject* ballThrowerObject) {
#ifdef BUDDY_HAS_BALL_THROWER
    if (ballThrowerObject)
        if (const BallThrower* thrower = ballThrowerObject->GetComponent<BallThrower>()) return thrower->BallsCaught();
#else
    (void)ballThrowerObject;
#endif
    return 0;
}

bool MinigameLinks::NoFood() {
#ifdef BUDDY_HAS_FOOD_SPAWNER
    if (const FoodSpawner* spawner = FoodSpawner::Instance()) return spawner->NoFood();
#endif
    // True, because a wait for an empty pile could otherwise never end.
    return true;
}

void MinigameLinks::ClearFood() {
#ifdef BUDDY_HAS_FOOD_SPAWNER
    if (FoodSpawner* spawner = FoodSpawner::Instance()) spawner->ClearFood();
#endif
}

bool MinigameLinks::GameOver(const engine::GameObject* rpgManagerObject) {
#ifdef BUDDY_HAS_RPG_MANAGER
    if (rpgManagerObject)
        if (const RPGManager* battle = rpgManagerObject->GetComponent<RPGManager>()) return battle->GameOver();
#else
    (void)rpgManagerObject;
#endif
    // Also reached when the object is there but carries no RPGManager.
    return false;
}

void MinigameLinks::BuddyDie() {
#ifdef BUDDY_HAS_AGER
    if (BuddyAger* ager = BuddyAger::Instance()) ager->Die();
#endif
}
