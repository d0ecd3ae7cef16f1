/*
 * Runs the battle as one long coroutine, from the first enemy until the player falls. GameLoop
 * spawns an enemy, lets DoBattle alternate the strikes through EntityAttackEntity, pays out
 * experience and calls LevelUp when there is enough. The player's health, playerExp and
 * GameStatus::buddyLevel carry over from one fight to the next. Objects may vanish during a wait,
 * so references are tested again after a co_await. An open promo code window holds the battle
 * between strikes and before a level-up.
 */
#include "minigames/RPGManager.h"

#include <cmath>
#include <string>

#include "buddy/BuddyHandsController.h"
#include "core/BuddyNameGenerator.h"
#include "core/CustomCoroutine.h"
#include "core/GameStatus.h"
#include "dialogue/DialogueHandler.h"
#include "engine/diag/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "minigames/BattleEffects.h"
#include "minigames/LevelUpWindow.h"
#include "minigames/MinigameLinks.h"
#include "minigames/PromoCodeWindow.h"

using engine::Ref;
using engine::Vec2;

namespace {

bool HasLiveTemplate(const std::vector<Ref<RPGEnemy>>& list) {
    for (const auto& e : list)
        if (e) return true;
    return false;
}

} // namespace

bool RPGManager::GameOver() const { return !player || player->health <= 0; }

// Level 1 gives 10 to the power 1.015, about 10.35, so 10; level 2 gives about 20.92, so 21.
int32_t RPGManager::ExpThreshold(int32_t level) {
    const float t = std::pow(10.0f * static_cast<float>(level), 1.015f);
    return static_cast<int32_t>(std::nearbyint(t)); // the default rounding mode: halves to even
}

int RPGManager::TierForLevel(int32_t level) {
    if (level < 4) return 1;
    if (level < 10) return 2;
    if (level < 20) return 3;
    return 4;
}

// The level is the one just reached. The indices are packed, so the order of levelUpEvents has to
// follow these cases; other levels offer nothing.
std::optional<size_t> RPGManager::LevelUpEventIndex(int32_t level) {
    switch (level) {
        case 2: return 0;
        case 3: return 1;
        case 4: return 2;
        case 7: return 3;
        case 10: return 4;
        default: return std::nullopt;
    }
}

RPGManager::Strike RPGManager::RollStrike(const RPGEntity& attacker, float r) {
    Strike strike{attacker.attackPower, false};
    // With attackPower 3, critChance 0.1 and critMultiplier 2, a roll of 0.05 is a crit for 6 and
    // a roll of 0.5 a plain 3.
    if (r < attacker.critChance) {
        strike.crit = true;
        strike.damage *= attacker.critMultiplier;
    }
    return strike;
}

std::vector<Ref<RPGEnemy>>& RPGManager::Tier(int tier) {
    switch (tier) {
        case 1: return enemyPrefabsT1;
        case 2: return enemyPrefabsT2;
        case 3: return enemyPrefabsT3;
        default: return enemyPrefabsT4;
    }
}

const std::vector<Ref<RPGEnemy>>& RPGManager::Tier(int tier) const {
    // The cast only reuses the switch above, which modifies nothing, and the result is const
    // again.
    return const_cast<RPGManager*>(this)->Tier(tier);
}

// Looks in the level's own tier, then downwards, then upwards: level 12 tries 3, 2, 1, then 4. A
// returned list holds at least one live template, which SpawnEnemy relies on for its draw; nullptr
// means that no tier has one.
const std::vector<Ref<RPGEnemy>>* RPGManager::TierList(int32_t level) const {
    const int own = TierForLevel(level);
    for (int t = own; t >= 1; --t)
        if (HasLiveTemplate(Tier(t))) return &Tier(t);
    for (int t = own + 1; t <= NUM_TIERS; ++t)
        if (HasLiveTemplate(Tier(t))) return &Tier(t);
    return nullptr;
}

RPGManager* RPGManager::FindIncludingInactive() {
    if (RPGManager* live = Instance()) return live;
    // Exit deactivates the battle's object, and this wider search can still find it afterwards.
    return engine::FindFirst<RPGManager>(true);
}

void RPGManager::Start() {
    for (int t = 1; t <= NUM_TIERS; ++t)
        if (!HasLiveTemplate(Tier(t)))
            engine::Log::Error("RPGManager on \"" + gameObject().Path() + "\": enemyPrefabsT" + std::to_string(t) +
                               " holds no enemy template; its levels fight a neighbouring tier");
    // The looping source is kept so that Exit can destroy its object, which is what ends the
    // music.
    rpgMusic = MinigameLinks::PlaySound2D("rpg_track", MUSIC_VOLUME, false, true);
    if (BuddyHandsController* hands = BuddyHandsController::Instance())
        hands->SetLeftHandTarget(playerSword.Get());
    UpdateNameText();
    // From here until Exit the sword code is recognised.
    GameStatus::isRPG = true;
    StartRoutine(GameLoop());
}

void RPGManager::UpdateNameText() {
    if (!playerText) return;
    playerText->SetText(BuddyNameGenerator::GetName() + MinigameLinks::Translate(" ~ Lvl ") +
                        std::to_string(GameStatus::buddyLevel));
}

void RPGManager::SwordPromoCode() {
    if (usedPromoSword) return;
    if (player) player->attackPower += 10;
    // Set before the renderer is looked up, so a missing one cannot let the code add its 10 attack
    // again.
    usedPromoSword = true;
    engine::SpriteRenderer* renderer = playerSword ? playerSword->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    if (promoSword) renderer->SetSprite(promoSword);
    // The callbacks may run after the renderer is gone, so they hold a Ref and test it instead of
    // keeping the raw pointer.
    Ref<engine::SpriteRenderer> r = renderer;
    CustomCoroutine::FlickerSequence([r] { if (r) r->SetEnabled(true); }, [r] { if (r) r->SetEnabled(false); },
                                     false, true, 0.07f, 4, {});
}

// Undoes what Start set up: the music, the hand target and isRPG. rpgMusic is cleared so that a
// second call does not destroy its object again. Deactivating the object also ends GameLoop.
void RPGManager::Exit() {
    if (rpgMusic) engine::Object::Destroy(rpgMusic->Owner());
    rpgMusic = nullptr;
    if (BuddyHandsController* hands = BuddyHandsController::Instance()) hands->ClearHandTargets();
    gameObject().SetActive(false);
    GameStatus::isRPG = false;
    MinigameLinks::ShowBeatenAD();
}

Vec2 RPGManager::DamagePosition(const RPGEntity& defender) {
    // Over the health bar, which stands above the entity, clear of the dialogue box.
    if (const BarUI* bar = defender.healthBar.Get()) return bar->transform().Position() + Vec2(0, DAMAGE_ABOVE_BAR);
    return defender.transform().Position() + Vec2(0, 0.3f);
}

// Gives nullptr without a prefab or when the copy holds no DamageSplash. The copy is destroyed
// after SPLASH_LIFETIME, so a caller may ignore the result.
DamageSplash* RPGManager::SpawnDamageSplash(int damage, bool crit, Vec2 pos) {
    if (!damageSplashPrefab) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(damageSplashPrefab->gameObject());
    copy->GetTransform().SetPosition(pos);
    auto* splash = copy->GetComponentInChildren<DamageSplash>(true);
    if (splash) splash->UpdateDisplay(damage, crit);
    engine::Object::Destroy(copy, SPLASH_LIFETIME);
    return splash;
}

// The fight uses a copy, so damage leaves the template's health as it was for the next pick.
RPGEnemy* RPGManager::SpawnEnemy() {
    const auto* list = TierList(GameStatus::buddyLevel);
    if (!list) return nullptr;
    std::vector<RPGEnemy*> live;
    for (const auto& e : *list)
        if (e) live.push_back(e.Get());
    RPGEnemy* chosen = live[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
    engine::GameObject* copy = engine::GameObject::Instantiate(chosen->gameObject());
    // The template's position is the place to fight from: with p at (1, 0) the copy starts at (3,
    // 0) and slides back in 0.5 s, the time GameLoop waits before the first strike.
    const Vec2 p = copy->GetTransform().Position();
    copy->SetParent(&gameObject(), true);
    copy->GetTransform().SetPosition(p + Vec2(2, 0));
    engine::Tween::Move(copy, p, 0.5f, engine::Ease::Out);
    return copy->GetComponentInChildren<RPGEnemy>(true);
}

bool RPGManager::PromoWindowOpen() const { return promoCodeWindow && promoCodeWindow->Active(); }

engine::Routine RPGManager::GameLoop() {
    co_await engine::WaitSeconds{3};
    while (true) {
        if (!player || !player->Alive()) co_return;
        co_await engine::WaitSeconds{0.6};
        Ref<RPGEnemy> enemy = SpawnEnemy();
        co_await engine::WaitSeconds{0.5};
        co_await DoBattle(enemy);
        if (!player || player->health < 1) {
            Exit(); // this routine ends with the object's deactivation: nothing may follow
            co_return;
        }
        co_await engine::WaitSeconds{0.1};
        const int32_t threshold = ExpThreshold(GameStatus::buddyLevel);
        // With no template in any tier there is no enemy: DoBattle returns at once and the round
        // pays nothing.
        if (enemy) {
            playerExp += enemy->expReward;
            engine::Object::Destroy(enemy->Owner());
            MinigameLinks::PlaySound2D("enemy_die", ENEMY_DIE_VOLUME);
            BattleEffects::Shake();
        }
        if (expBar && threshold > 0)
            expBar->ShowAmount(static_cast<float>(playerExp) / static_cast<float>(threshold), false);
        co_await engine::WaitSeconds{0.5};
        // More than the threshold is needed: at level 1 the bar is full at 10 of 10, but the
        // level-up comes at 11.
        if (playerExp > threshold) {
            co_await engine::WaitWhile{[this] { return PromoWindowOpen(); }};
            co_await LevelUp();
        }
    }
}

// The enemy strikes first. The wait for the promo window after each strike lets a code take effect
// before the next one, so a sword code entered after the enemy's strike already counts for the
// player's reply.
engine::Routine RPGManager::DoBattle(Ref<RPGEnemy> enemy) {
    while (true) {
        if (!player || player->health < 1 || !enemy || enemy->health <= 0) co_return;
        co_await EntityAttackEntity(enemy, player);
        co_await engine::WaitSeconds{0.4};
        co_await engine::WaitWhile{[this] { return PromoWindowOpen(); }};
        // The enemy's health is not tested here because only the player has just been struck; the
        // top of the loop tests both.
        if (!player || player->health < 1 || !enemy) co_return;
        co_await EntityAttackEntity(player, enemy);
        co_await engine::WaitSeconds{0.4};
        co_await engine::WaitWhile{[this] { return PromoWindowOpen(); }};
    }
}

engine::Routine RPGManager::EntityAttackEntity(Ref<RPGEntity> attacker, Ref<RPGEntity> defender) {
    if (!attacker || !defender) co_return;
    // The lunge runs on the attacker, so it ends with the attacker.
    co_await attacker->StartRoutine(attacker->PlayAttackAnim());
    // Either side may have gone during the lunge. The strike is rolled only after it, with the
    // attacker's stats as they are at impact.
    if (!attacker || !defender) co_return;
    defender->TakeHitAnim();
    const Strike strike = RollStrike(*attacker, engine::Random::Value());
    if (strike.crit) MinigameLinks::PlaySound2D("rpg_crit", CRIT_VOLUME);
    defender->health -= strike.damage;
    defender->UpdateHealthBar(false);
    // This shake comes on top of the one in TakeHitAnim, so a hit on the player asks for two.
    if (defender == player) BattleEffects::Shake();
    SpawnDamageSplash(strike.damage, strike.crit, DamagePosition(*defender));
}

// Experience beyond the threshold is not carried over. The level rises before the window opens,
// but the name text follows only once the choice is made.
engine::Routine RPGManager::LevelUp() {
    playerExp = 0;
    GameStatus::buddyLevel += 1;
    if (expBar) expBar->ShowAmount(0, true);
    if (levelUpWindow) {
        levelUpWindow->ShowLevelUp();
        co_await engine::WaitWhile{[this] { return levelUpWindow && levelUpWindow->Choosing(); }};
    }
    if (playerText) {
        Ref<engine::TextLabel> label = playerText;
        CustomCoroutine::FlickerSequence([label] { if (label) label->SetEnabled(true); },
                                         [label] { if (label) label->SetEnabled(false); }, false, true,
                                         0.1f, 3, {});
    }
    UpdateNameText();
    // The level has already been raised: reaching 7 offers entry 3. A list that is too short
    // leaves its later levels without a dialogue.
    if (auto index = LevelUpEventIndex(GameStatus::buddyLevel); index && *index < levelUpEvents.size())
        DialogueHandler::Offer(levelUpEvents[*index]);
}
