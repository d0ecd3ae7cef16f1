// The mini-games' component types, by the names the scene files use.
#include "engine/scene/TypeBuilder.h"
#include "minigames/Ball.h"
#include "minigames/BallThrower.h"
#include "minigames/CatchBallInteractable.h"
#include "minigames/FoodSpawner.h"

BUDDY_REGISTER_COMPONENT(FoodSpawner, t) {
    t.Field("clearFoodButton", &FoodSpawner::clearFoodButton)
        .Field("clearedFoodEvent", &FoodSpawner::clearedFoodEvent)
        .Field("foodPrefabs", &FoodSpawner::foodPrefabs)
        .Field("bagelPrefab", &FoodSpawner::bagelPrefab)
        .Field("burgerPrefab", &FoodSpawner::burgerPrefab)
        .Field("dropFoodDialogues", &FoodSpawner::dropFoodDialogues)
        .Op("SpawnFood", &FoodSpawner::SpawnFood)
        .Op("ClearFood", &FoodSpawner::ClearFood)
        .Op("UnlockBagel", &FoodSpawner::UnlockBagel)
        .Op("UnlockBurger", &FoodSpawner::UnlockBurger)
        .Check("foodPrefabs", [](const FoodSpawner& f) { return f.FoodPrefabsProblem(); })
        .Check("dropFoodDialogues", [](const FoodSpawner& f) { return f.RemarksProblem(); });
}

BUDDY_REGISTER_COMPONENT(BallThrower, t) {
    t.Field("originalFrequency", &BallThrower::originalFrequency)
        .Field("volatility", &BallThrower::volatility)
        .Field("unscaledTime", &BallThrower::unscaledTime)
        .Field("throwerAnim", &BallThrower::throwerAnim)
        .Field("ballObj", &BallThrower::ballObj)
        .Field("handTarget", &BallThrower::handTarget)
        .Field("ballsText", &BallThrower::ballsText)
        .Field("caughtEvents", &BallThrower::caughtEvents)
        .Field("droppedEvents", &BallThrower::droppedEvents)
        .Property("BallsCaught", &BallThrower::BallsCaught, &BallThrower::SetBallsCaught)
        .Op("StartThrow", &BallThrower::StartThrow)
        .Op("OnReleaseKeyframe", &BallThrower::OnReleaseKeyframe)
        .Check("caughtEvents", [](const BallThrower& b) { return b.CaughtEventsProblem(); });
}

BUDDY_REGISTER_COMPONENT(Ball, t) {
    t.Field("catchBallInteractable", &Ball::catchBallInteractable).Op("OnLanded", &Ball::OnLanded);
}

BUDDY_REGISTER_COMPONENT(CatchBallInteractable, t) { t.Inherit<Interactable2D>().Field("ball", &CatchBallInteractable::ball); }
