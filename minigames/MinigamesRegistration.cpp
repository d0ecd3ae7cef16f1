// The mini-game component types, by the names the scene files use.
#include "engine/scene/TypeBuilder.h"

#include "minigames/Ball.h"
#include "minigames/BallThrower.h"
#include "minigames/BarUI.h"
#include "minigames/CatchBallInteractable.h"
#include "minigames/FoodSpawner.h"
#include "minigames/DamageSplash.h"
#include "minigames/LevelUpWindow.h"
#include "minigames/PromoCodeWindow.h"
#include "minigames/RPGEnemy.h"
#include "minigames/RPGEntity.h"
#include "minigames/RPGManager.h"

namespace {
// Initialising this constant performs the registration, and nothing needs to read it afterwards.
// NUM_OPTIONS is left out because it counts the choices and is not one itself, so scene data has
// no name for it.
[[maybe_unused]] const bool choicesRegistered = engine::RegisterEnum<LevelUpWindow::LevelUpChoice>(
    {{"MaxHealth", LevelUpWindow::LevelUpChoice::MaxHealth},
     {"Attack", LevelUpWindow::LevelUpChoice::Attack},
     {"CritChance", LevelUpWindow::LevelUpChoice::CritChance},
     {"CritMulti", LevelUpWindow::LevelUpChoice::CritMulti}});
} // namespace

// The strings are the names scene files use, so renaming a C++ member is harmless while its string
// stays, but changing a string breaks the scenes that hold it. The same goes for every
// registration below.
BUDDY_REGISTER_COMPONENT(BarUI, t) {
    t.Field("bar", &BarUI::bar)
        .Field("barMaxScale", &BarUI::barMaxScale)
        .Field("currentAmount", &BarUI::currentAmount)
        .Field("intendedAmount", &BarUI::intendedAmount);
}

// These are the stats shared by the player and the enemies. They are registered on the base type
// so that derived types can take them over.
BUDDY_REGISTER_COMPONENT(RPGEntity, t) {
    t.Field("healthBar", &RPGEntity::healthBar)
        .Field("anim", &RPGEntity::anim)
        .Field("maxHealth", &RPGEntity::maxHealth)
        .Field("health", &RPGEntity::health)
        .Field("attackPower", &RPGEntity::attackPower)
        .Field("critChance", &RPGEntity::critChance)
        .Field("critMultiplier", &RPGEntity::critMultiplier);
}

// Inherit brings in the RPGEntity fields, so an enemy's scene data can set health, attackPower and
// the rest next to its own expReward. A field added to RPGEntity needs no second entry here.
BUDDY_REGISTER_COMPONENT(RPGEnemy, t) { t.Inherit<RPGEntity>().Field("expReward", &RPGEnemy::expReward); }

BUDDY_REGISTER_COMPONENT(DamageSplash, t) {
    t.Field("text", &DamageSplash::text).Field("critObj", &DamageSplash::critObj);
}

// Fields carry the battle's scene data, and an Op makes a method callable by name, for example
// from a button's event. SwordPromoCode is reached in a second way too:
// PromoCodeWindow::EvaluateInput calls it directly, so a change to it affects both callers.
BUDDY_REGISTER_COMPONENT(RPGManager, t) {
    t.Field("promoCodeWindow", &RPGManager::promoCodeWindow)
        .Field("levelUpWindow", &RPGManager::levelUpWindow)
        .Field("player", &RPGManager::player)
        .Field("playerText", &RPGManager::playerText)
        .Field("playerSword", &RPGManager::playerSword)
        .Field("promoSword", &RPGManager::promoSword)
        .Field("expBar", &RPGManager::expBar)
        .Field("enemyPrefabsT1", &RPGManager::enemyPrefabsT1)
        .Field("enemyPrefabsT2", &RPGManager::enemyPrefabsT2)
        .Field("enemyPrefabsT3", &RPGManager::enemyPrefabsT3)
        .Field("enemyPrefabsT4", &RPGManager::enemyPrefabsT4)
        .Field("damageSplashPrefab", &RPGManager::damageSplashPrefab)
        .Field("levelUpEvents", &RPGManager::levelUpEvents)
        .Field("playerExp", &RPGManager::playerExp)
        .Field("usedPromoSword", &RPGManager::usedPromoSword)
        .Op("UpdateNameText", &RPGManager::UpdateNameText)
        .Op("SwordPromoCode", &RPGManager::SwordPromoCode)
        .Op("Exit", &RPGManager::Exit);
}

// choice1 and choice2 are of the enum type registered at the top, which gives their values names.
// OnButtonPressed takes the button's index, so each button's binding has to supply its own number:
// 0 to heal, 1 or 2 for the upgrades.
BUDDY_REGISTER_COMPONENT(LevelUpWindow, t) {
    t.Field("window", &LevelUpWindow::window)
        .Field("player", &LevelUpWindow::player)
        .Field("choiceButton1", &LevelUpWindow::choiceButton1)
        .Field("choiceButton2", &LevelUpWindow::choiceButton2)
        .Field("choice1", &LevelUpWindow::choice1)
        .Field("choice2", &LevelUpWindow::choice2)
        .Op("ShowLevelUp", &LevelUpWindow::ShowLevelUp)
        .Op("OnButtonPressed", &LevelUpWindow::OnButtonPressed);
}

// The name "OnPromoCodePressed" is also compared as text in PromoCodeWindow::TapFocuses, which
// looks for the button that opens the window. Renaming the Op here alone would stop a tap on that
// button from focusing the text field. The working state, such as fieldText, fieldOpen and
// selected, is not registered, since it only has meaning while the game runs.
BUDDY_REGISTER_COMPONENT(PromoCodeWindow, t) {
    t.Field("window", &PromoCodeWindow::window)
        .Field("inputText", &PromoCodeWindow::inputText)
        .Field("maxInputLength", &PromoCodeWindow::maxInputLength)
        .Field("input", &PromoCodeWindow::input)
        .Field("buttons", &PromoCodeWindow::buttons)
        .Field("failNotice", &PromoCodeWindow::failNotice)
        .Field("backdrop", &PromoCodeWindow::backdrop)
        .Op("OnPromoCodePressed", &PromoCodeWindow::OnPromoCodePressed)
        .Op("EvaluateInput", &PromoCodeWindow::EvaluateInput)
        .Op("Send", &PromoCodeWindow::Send)
        .Op("Close", &PromoCodeWindow::Close)
        .Op("PlaySuccessSound", &PromoCodeWindow::PlaySuccessSound);
}

// Each Check ties a field's name to a function that returns the problem as text, or an empty
// string when the list is usable. RemarksProblem asks for one remark per entry of REMARK_COUNTS,
// so five remarks are reported as too few for the six pile sizes. The pile itself, activeFood, is
// left out because it fills during play.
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

// BallsCaught goes through its getter and setter where the others are plain members, so a value
// set by name takes the same path as SetBallsCaught in code.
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

// The fields of Interactable2D come along through Inherit; only the link to the ball is this
// type's own.
BUDDY_REGISTER_COMPONENT(CatchBallInteractable, t) { t.Inherit<Interactable2D>().Field("ball", &CatchBallInteractable::ball); }
