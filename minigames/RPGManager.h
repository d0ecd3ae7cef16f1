#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "dialogue/DialogueEvent.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "minigames/BarUI.h"
#include "minigames/DamageSplash.h"
#include "minigames/RPGEnemy.h"
#include "minigames/RPGEntity.h"

class LevelUpWindow;
class PromoCodeWindow;

// The automatic battle: the buddy fights an endless line of enemies, enemy first in every
// exchange, gains experience and levels up, until its health runs out. The story starts it by
// activating its object; Exit deactivates it again.
class RPGManager : public Singleton<RPGManager> {
public:
    static constexpr float MUSIC_VOLUME = 0.7f;
    static constexpr float CRIT_VOLUME = 0.5f;
    static constexpr float ENEMY_DIE_VOLUME = 0.7f;
    static constexpr float SPLASH_LIFETIME = 0.5f;
    static constexpr float DAMAGE_ABOVE_BAR = 0.16f; // world units from a health bar to its damage number
    static constexpr int NUM_TIERS = 4;

    engine::Ref<PromoCodeWindow> promoCodeWindow; // while it is open the battle holds between steps
    engine::Ref<LevelUpWindow> levelUpWindow;
    engine::Ref<RPGEntity> player;
    engine::Ref<engine::TextLabel> playerText; // the buddy's name and level
    engine::Ref<engine::GameObject> playerSword; // held by the buddy's left hand
    std::shared_ptr<engine::Sprite> promoSword;
    engine::Ref<BarUI> expBar;
    std::vector<engine::Ref<RPGEnemy>> enemyPrefabsT1;
    std::vector<engine::Ref<RPGEnemy>> enemyPrefabsT2;
    std::vector<engine::Ref<RPGEnemy>> enemyPrefabsT3;
    std::vector<engine::Ref<RPGEnemy>> enemyPrefabsT4;
    engine::Ref<DamageSplash> damageSplashPrefab;
    // Remarks at levels 2, 3, 4, 7 and 10.
    std::vector<std::shared_ptr<DialogueEvent>> levelUpEvents;
    int32_t playerExp = 0;
    engine::Ref<engine::AudioSource> rpgMusic;
    bool usedPromoSword = false;

    // The buddy's health is gone (also when there is no buddy to fight with).
    bool GameOver() const;

    void UpdateNameText();
    // The sword code: 10 more attack and the golden sword, once.
    void SwordPromoCode();
    // Ends the battle: music off, hands free, object deactivated (its routines end), the flag
    // cleared and the advertisement asked for. Safe from inside the battle's own routines (the
    // caller must not touch the battle after it) and a second time.
    void Exit();
    // A damage number at `pos`, gone 0.5 s later. Gives the copy (nullptr without a template).
    DamageSplash* SpawnDamageSplash(int damage, bool crit, engine::Vec2 pos);
    // Where the damage number of a hit on `defender` shows.
    static engine::Vec2 DamagePosition(const RPGEntity& defender);
    // A copy of a random template of the tier for the current level, sliding in from the right.
    // nullptr when no tier has a template.
    RPGEnemy* SpawnEnemy();

    engine::Routine GameLoop();
    engine::Routine DoBattle(engine::Ref<RPGEnemy> enemy);
    engine::Routine EntityAttackEntity(engine::Ref<RPGEntity> attacker, engine::Ref<RPGEntity> defender);
    engine::Routine LevelUp();

    // Experience a level needs: (10 x level)^1.015 in single precision, rounded half to even.
    static int32_t ExpThreshold(int32_t level);
    // The enemy tier (1..4) of a level.
    static int TierForLevel(int32_t level);
    // The levelUpEvents entry for reaching `level`, if it has one.
    static std::optional<size_t> LevelUpEventIndex(int32_t level);

    struct Strike {
        int32_t damage = 0;
        bool crit = false;
    };
    // A strike of `attacker` given the drawn r in [0, 1]: critical when r < critChance.
    static Strike RollStrike(const RPGEntity& attacker, float r);

    // The tier list (1..4) a spawn draws from: the level's own, or when it is empty the nearest
    // lower tier with a template, else the nearest higher one; nullptr when all are empty.
    const std::vector<engine::Ref<RPGEnemy>>* TierList(int32_t level) const;
    std::vector<engine::Ref<RPGEnemy>>& Tier(int tier);
    const std::vector<engine::Ref<RPGEnemy>>& Tier(int tier) const;

    // Any battle manager of the loaded scenes, also one whose object is inactive (a battle that
    // has ended or not yet begun).
    static RPGManager* FindIncludingInactive();

    void Start() override;

private:
    bool PromoWindowOpen() const;
};
