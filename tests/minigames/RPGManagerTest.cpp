/*
 * Checks the battle at two depths: the level and strike rules as direct calls with fixed inputs,
 * and whole fights run frame by frame until a condition holds. Fight tests change the player or
 * the enemy templates first and then switch the battle object on, since spawned enemies take their
 * numbers from the templates. In a fight the enemy strikes first and the buddy answers.
 * Experience, level-up and exit follow from those strikes, and an open level-up or promo window
 * holds the battle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "BattleFixture.h"

using engine::GameObject;

namespace {

// The table starts at level 1, hence the index level - 1. Neighbouring thresholds differ by 10 or
// 11, so a change in rounding shows up here.
TEST(RPGManagerRules, ExperienceThresholdsByLevel) {
    const int expected[] = {10, 21, 32, 42, 53, 64, 75, 85, 96, 107, 118, 129};
    for (int level = 1; level <= 12; ++level) EXPECT_EQ(RPGManager::ExpThreshold(level), expected[level - 1]) << level;
    EXPECT_EQ(RPGManager::ExpThreshold(20), 217);
}

// The pairs sit on both sides of each boundary: tiers change at levels 4, 10 and 20, and level 50
// still gives tier 4.
TEST(RPGManagerRules, TierByLevel) {
    const std::pair<int, int> cases[] = {{1, 1}, {3, 1}, {4, 2}, {9, 2}, {10, 3}, {19, 3}, {20, 4}, {50, 4}};
    for (auto [level, tier] : cases) EXPECT_EQ(RPGManager::TierForLevel(level), tier) << level;
}

// Levels 2, 3, 4, 7 and 10 map to indices 0 to 4 in that order; the other levels up to 12 must
// give no index at all, which is not the same as index 0.
TEST(RPGManagerRules, RemarksAtTheirLevels) {
    for (int level = 1; level <= 12; ++level) {
        auto index = RPGManager::LevelUpEventIndex(level);
        switch (level) {
            case 2: EXPECT_EQ(index, 0u); break;
            case 3: EXPECT_EQ(index, 1u); break;
            case 4: EXPECT_EQ(index, 2u); break;
            case 7: EXPECT_EQ(index, 3u); break;
            case 10: EXPECT_EQ(index, 4u); break;
            default: EXPECT_FALSE(index) << level;
        }
    }
}

class RPGManagerTest : public BattleFixture {
protected:
    // Templates and player stats that should count from the first enemy on have to be set before
    // this call.
    void StartBattle() {
        battleObject->SetActive(true);
        Step();
    }
};

TEST_F(RPGManagerTest, CriticalStrikesFollowTheDraw) {
    RPGEntity& a = *player;
    a.attackPower = 4;
    a.critMultiplier = 2;
    a.critChance = 0;
    // A draw of 0 against a chance of 0 is the edge: with "at or below" instead of "below" it
    // would be critical.
    EXPECT_FALSE(RPGManager::RollStrike(a, 0).crit);
    a.critChance = 0.25f;
    // The draw 0.1 is below 0.25, so the damage is 4 * 2 = 8; at 0.9 it stays 4.
    EXPECT_EQ(RPGManager::RollStrike(a, 0.1f).damage, 8);
    EXPECT_TRUE(RPGManager::RollStrike(a, 0.1f).crit);
    EXPECT_FALSE(RPGManager::RollStrike(a, 0.25f).crit); // strictly below the chance
    EXPECT_EQ(RPGManager::RollStrike(a, 0.9f).damage, 4);

    // With a seeded generator about a quarter of the strikes are critical, the same each run.
    auto crits = [&] {
        engine::Random::Seed(1234);
        int n = 0;
        for (int i = 0; i < 4000; ++i) n += RPGManager::RollStrike(a, engine::Random::Value()).crit ? 1 : 0;
        return n;
    };
    const int first = crits();
    EXPECT_EQ(crits(), first);
    // The expected count is 1000 of 4000, and the tolerance of 0.03 allows 120 strikes either way.
    EXPECT_NEAR(first / 4000.0, 0.25, 0.03);
}

TEST_F(RPGManagerTest, CriticalStrikeShowsTheMarkerAndDoublesTheDamage) {
    player->attackPower = 4;
    player->critChance = 1;
    // Enough health to survive the first strike, so the enemy is still there to be read: 50 - 8 =
    // 42.
    battle->Tier(1)[0]->health = battle->Tier(1)[0]->maxHealth = 50;
    StartBattle();
    ASSERT_GE(StepUntil([&] { return CurrentEnemy() && CurrentEnemy()->health < 50; }, 10), 0)
        << "the buddy's first strike lands";
    Step();
    RPGEnemy* enemy = CurrentEnemy();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->health, 42);
    EXPECT_EQ(Count("rpg_crit"), 1);
    bool sawCritEight = false;
    engine::SceneManager::ForEachRoot([&](GameObject& root) {
        // The template carries the same component as the splashes made from it, so it is left out;
        // only a splash reading 8 decides the result.
        if (auto* s = root.GetComponent<DamageSplash>(); s && s != splashTemplate && s->text->Text() == "8")
            sawCritEight = s->critObj->ActiveSelf();
        return true;
    });
    EXPECT_TRUE(sawCritEight);
}

TEST_F(RPGManagerTest, BattleStartsMusicAndFlag) {
    StartBattle();
    EXPECT_TRUE(GameStatus::isRPG);
    ASSERT_TRUE(battle->rpgMusic);
    EXPECT_TRUE(battle->rpgMusic->Loop());
    EXPECT_FLOAT_EQ(battle->rpgMusic->Volume(), 0.7f);
    EXPECT_EQ(battle->playerText->Text(), BuddyNameGenerator::GetName() + " ~ Lvl 1");
}

TEST_F(RPGManagerTest, EnemyTiersFollowTheLevel) {
    StartBattle();
    for (auto [level, tier] : {std::pair{3, 1}, {4, 2}, {10, 3}, {20, 4}}) {
        // The level is read when an enemy is spawned, so it can change between spawns without
        // restarting the battle.
        GameStatus::buddyLevel = level;
        RPGEnemy* e = battle->SpawnEnemy();
        ASSERT_NE(e, nullptr);
        // Each tier's template has its own reward, 100 times the tier, which tells where the enemy
        // came from.
        EXPECT_EQ(e->expReward, 100 * tier) << level;
        EXPECT_EQ(e->gameObject().Parent(), battleObject);
        // It slides in from two units to the right of its template's place.
        EXPECT_NEAR(e->transform().Position().x, 2.8f, 1e-4);
        // Slightly more than half a second is enough for the slide to finish, from x = 2.8 to 0.8.
        StepSeconds(0.55);
        EXPECT_NEAR(e->transform().Position().x, 0.8f, 1e-4);
        // Each round removes its enemy, so the next one starts without it.
        engine::Object::Destroy(e->Owner());
    }
}

TEST_F(RPGManagerTest, EmptyTiersFightANeighbouringTier) {
    LogCapture log;
    battle->enemyPrefabsT2.clear();
    battle->enemyPrefabsT1.clear();
    StartBattle();
    EXPECT_TRUE(log.AnyErrorContains("enemyPrefabsT2"));
    GameStatus::buddyLevel = 1; // no tier 1 nor 2: the nearest higher tier
    // The reward of 300 marks tier 3, reached by searching upwards past the empty tier 2.
    EXPECT_EQ(battle->SpawnEnemy()->expReward, 300);
    GameStatus::buddyLevel = 25;
    battle->enemyPrefabsT4[0] = nullptr; // a template that is gone counts as none
    // Level 25 belongs to tier 4, whose only usable entry is now null, so the search goes down to
    // tier 3.
    EXPECT_EQ(battle->SpawnEnemy()->expReward, 300);
}

TEST_F(RPGManagerTest, NoTemplatesAtAllHoldsTheBattleQuietly) {
    LogCapture log;
    for (int t = 1; t <= 4; ++t) battle->Tier(t).clear();
    StartBattle();
    // Long enough for several strikes in a normal fight; here nobody appears, the buddy loses no
    // health and the battle stays active.
    StepSeconds(10);
    EXPECT_EQ(CurrentEnemy(), nullptr);
    EXPECT_EQ(player->health, 20);
    EXPECT_TRUE(battleObject->ActiveSelf());
}

TEST_F(RPGManagerTest, MissingMusicLeavesNoSource) {
    // A controller over a content folder without the battle's music.
    engine::Object::Destroy(AudioController::Instance()->Owner());
    Step();
    engine::ContentFolder::Instance().SetRoot(std::string(BUDDY_TEST_FIXTURES) + "/content");
    engine::Assets::Clear();
    // Created after the root has changed and the assets are cleared, so it looks for its music in
    // the new folder.
    GameObject::Create("Audio Controller")->AddComponent<AudioController>();
    StartBattle();
    EXPECT_FALSE(battle->rpgMusic);
    EXPECT_TRUE(GameStatus::isRPG);
    player->health = 0;
    StepSeconds(4);
    battle->Exit(); // with no music to stop
    EXPECT_FALSE(GameStatus::isRPG);
}

TEST_F(RPGManagerTest, ZeroMaximumHealthShowsAnEmptyBar) {
    // Dividing health by a maximum of 0 would give infinity or NaN, and either would spoil the
    // bar's scale. The bar has to show 0 instead.
    player->maxHealth = 0;
    player->UpdateHealthBar(true);
    EXPECT_EQ(player->healthBar->currentAmount, 0);
    EXPECT_FALSE(std::isnan(playerFill->GetTransform().LocalScale().x));
    // NaN handed straight to the bar must end as a scale of 0 after the next frame.
    player->healthBar->ShowAmount(NAN, false);
    Step();
    EXPECT_EQ(playerFill->GetTransform().LocalScale().x, 0);
}

TEST_F(RPGManagerTest, OverkilledEnemyGoesBelowZeroWithAnEmptyBar) {
    // The strike leaves 3 - 5 = -2. Health keeps the negative value, while the bar's target stops
    // at 0 so that its scale never turns negative.
    battle->Tier(1)[0]->health = 3;
    player->attackPower = 5;
    StartBattle();
    ASSERT_GE(StepUntil([&] { return CurrentEnemy() && CurrentEnemy()->health <= 0; }, 10), 0);
    Step();
    RPGEnemy* enemy = CurrentEnemy();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->health, -2);
    EXPECT_EQ(enemy->healthBar->intendedAmount, 0);
    EXPECT_GE(enemy->healthBar->bar->GetTransform().LocalScale().x, 0);
    // The death sound comes some time after health has dropped to zero, so it is waited for
    // separately.
    EXPECT_GE(StepUntil([&] { return Count("enemy_die") == 1; }, 2), 0);
    EXPECT_EQ(battle->playerExp, 100);
}

TEST_F(RPGManagerTest, BuddyFelledByTheEnemyStrikeDoesNotStrikeBackAndTheBattleExits) {
    player->health = 1;
    battle->Tier(1)[0]->attackPower = 3;
    GameObject* music = nullptr;
    StartBattle();
    music = battle->rpgMusic->Owner();
    // This reference turns false once the object is destroyed, which makes it possible to test for
    // the music's end; the raw pointer would just dangle.
    engine::Ref<GameObject> musicRef = music;
    ASSERT_GE(StepUntil([&] { return player->health < 1; }, 10), 0);
    RPGEnemy* enemy = CurrentEnemy();
    ASSERT_NE(enemy, nullptr);
    // The strike takes 3 from a health of 1, and the result is not raised to 0.
    EXPECT_EQ(player->health, -2);
    StepSeconds(1.5);
    // Still the full health of the tier 1 enemy, so no answering strike has landed.
    EXPECT_EQ(enemy->health, 6);
    EXPECT_TRUE(battle->GameOver());
    // The battle's own routine called Exit: it ended there, and the run goes on.
    EXPECT_FALSE(battleObject->ActiveSelf());
    EXPECT_FALSE(GameStatus::isRPG);
    EXPECT_FALSE(musicRef);
    EXPECT_EQ(std::count(hostCalls.begin(), hostCalls.end(), "BeatenAD"), 1);
    // Further frames must not run the exit a second time, so the host call still counts once.
    StepSeconds(2);
    EXPECT_EQ(std::count(hostCalls.begin(), hostCalls.end(), "BeatenAD"), 1);
}

// One enemy that falls to the buddy's first strike and gives `reward`, then the level check.
class RPGLevelUpTest : public RPGManagerTest {
protected:
    void FightOneEnemyFor(int reward) {
        battle->Tier(1)[0]->expReward = reward;
        // One point of health makes sure the buddy's first strike is enough.
        battle->Tier(1)[0]->health = 1;
        StartBattle();
        // Past the level check: either the window asks, or the next enemy comes in.
        ASSERT_GE(StepUntil([&] { return levelUp->Choosing() || (Count("enemy_die") == 1 && CurrentEnemy()); }, 15), 0);
        Step();
    }
};

// The threshold at level 1 is 10 and has to be exceeded, not just met. The bar is already full at
// 10 / 10, yet the level stays 1.
TEST_F(RPGLevelUpTest, TenExperienceIsNotEnoughAtLevelOne) {
    FightOneEnemyFor(10);
    EXPECT_FALSE(levelUp->Choosing());
    EXPECT_EQ(GameStatus::buddyLevel, 1);
    EXPECT_EQ(battle->playerExp, 10);
    EXPECT_FLOAT_EQ(battle->expBar->intendedAmount, 1.0f);
}

TEST_F(RPGLevelUpTest, ElevenExperienceLevelsUpAndTheWindowHoldsTheBattle) {
    FightOneEnemyFor(11);
    EXPECT_TRUE(levelUp->Choosing());
    EXPECT_EQ(GameStatus::buddyLevel, 2);
    // The one point above the threshold is not carried over; experience starts again from 0.
    EXPECT_EQ(battle->playerExp, 0);
    EXPECT_EQ(Count("awww"), 1);
    StepSeconds(5);
    EXPECT_EQ(CurrentEnemy(), nullptr); // no new enemy while choosing
    // Button 0 closes the window, which lets the waiting battle go on to its next enemy.
    levelUp->OnButtonPressed(0);
    Step();
    EXPECT_FALSE(levelUp->Choosing());
    EXPECT_EQ(battle->playerText->Text(), BuddyNameGenerator::GetName() + " ~ Lvl 2");
    StepSeconds(1.5);
    EXPECT_NE(CurrentEnemy(), nullptr);
    EXPECT_TRUE(battle->playerText->Enabled()); // the flicker ends shown
}

TEST_F(RPGManagerTest, OpenPromoWindowHoldsTheBattleAtItsNextPause) {
    // With this much health the enemy outlasts the test, and each strike can be read from the
    // totals.
    battle->Tier(1)[0]->health = 100;
    StartBattle();
    // In place after its slide, the enemy begins its strike.
    ASSERT_GE(StepUntil([&] { return CurrentEnemy() && CurrentEnemy()->transform().Position().x <= 0.8f + 1e-4f; }, 10), 0);
    // Opened while the enemy's strike is already under way, so that strike still lands: 20 - 1 =
    // 19.
    promo->OnPromoCodePressed();
    StepSeconds(0.3);
    EXPECT_EQ(player->health, 19); // the running strike finished
    StepSeconds(5);
    EXPECT_EQ(player->health, 19);
    EXPECT_EQ(CurrentEnemy()->health, 100);
    promo->window->SetActive(false);
    // With the window closed the buddy's answer comes within this time and takes 5 from 100.
    StepSeconds(0.7);
    EXPECT_EQ(CurrentEnemy()->health, 95);
}

TEST_F(RPGManagerTest, SwordCodeCountsOnce) {
    auto* sword = GameObject::Create("Sword");
    auto* renderer = sword->AddComponent<engine::SpriteRenderer>();
    // Assigned before the code is used, so that the flicker has a renderer to work on.
    battle->playerSword = sword;
    StartBattle();
    battle->SwordPromoCode();
    battle->SwordPromoCode();
    // The code adds 10 to the base attack of 5; a second helping would make it 25.
    EXPECT_EQ(player->attackPower, 15);
    EXPECT_TRUE(battle->usedPromoSword);
    StepSeconds(0.1);
    StepSeconds(1);
    EXPECT_TRUE(renderer->Enabled()); // the flicker ends shown
}

} // namespace
