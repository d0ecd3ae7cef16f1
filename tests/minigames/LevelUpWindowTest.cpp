/*
 * Drives the level-up window through its own calls: ShowLevelUp draws two upgrades and opens it,
 * and OnButtonPressed acts on a button index and closes it. Index 0 heals, index 1 applies
 * choice1, and index 3 changes nothing. The results are read from the player's stats, from the
 * health bar and from the counts of named sounds. Where the random draw would decide the outcome,
 * a test seeds the generator or overwrites the choice after opening.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/random/Random.h"

using Choice = LevelUpWindow::LevelUpChoice;

namespace {

class LevelUpWindowTest : public BattleFixture {};

TEST_F(LevelUpWindowTest, TwoDifferentUpgradesAndTheSecondKeptWhileItDiffers) {
    bool sawRedraw = false, sawKept = false;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        engine::Random::Seed(seed);
        // Set again for every seed, because the previous round may have redrawn it. If choice1
        // then draws MaxHealth, choice2 has to change; otherwise it has to stay MaxHealth.
        levelUp->choice2 = Choice::MaxHealth; // as at the first level-up of a run
        levelUp->ShowLevelUp();
        Step();
        EXPECT_NE(levelUp->choice1, levelUp->choice2) << seed;
        if (levelUp->choice1 == Choice::MaxHealth) sawRedraw = true;
        else {
            EXPECT_EQ(levelUp->choice2, Choice::MaxHealth) << seed;
            sawKept = true;
        }
    }
    // Without this check the loop could pass while only one of the two branches was ever reached.
    EXPECT_TRUE(sawRedraw && sawKept);
    EXPECT_TRUE(levelUp->Choosing());
    EXPECT_EQ(Count("awww"), 40);
}

TEST_F(LevelUpWindowTest, ButtonLabelsShowTheirUpgrade) {
    levelUp->ShowTextForChoice(levelUp->choiceButton1.Get(), Choice::CritChance);
    EXPECT_EQ(levelUp->choiceButton1->Text(), "Crit Chance +10%");
    // NUM_OPTIONS is no upgrade, so the label keeps the text from the call before.
    levelUp->ShowTextForChoice(levelUp->choiceButton1.Get(), Choice::NUM_OPTIONS);
    EXPECT_EQ(levelUp->choiceButton1->Text(), "Crit Chance +10%");
    TextTranslatorManager::instance->language = Language::Chinese;
    levelUp->ShowTextForChoice(levelUp->choiceButton2.Get(), Choice::Attack);
    EXPECT_EQ(levelUp->choiceButton2->Text(), TextTranslatorManager::Get("Attack +1", Language::Chinese));
    EXPECT_NE(levelUp->choiceButton2->Text(), "Attack +1");
}

TEST_F(LevelUpWindowTest, EachUpgradeChangesItsStat) {
    const struct {
        Choice choice;
        int maxHealth, attack, critMultiplier;
        float critChance;
    } cases[] = {
        {Choice::MaxHealth, 30, 5, 2, 0},     {Choice::Attack, 20, 6, 2, 0},
        {Choice::CritChance, 20, 5, 2, 0.1f}, {Choice::CritMulti, 20, 5, 3, 0},
        {Choice::NUM_OPTIONS, 20, 5, 2, 0},
    };
    for (const auto& c : cases) {
        // One player serves all the cases, so its stats go back to the base values each time;
        // otherwise the upgrades would add up.
        player->maxHealth = player->health = 20;
        player->attackPower = 5;
        player->critChance = 0;
        player->critMultiplier = 2;
        levelUp->ApplyChoice(c.choice);
        EXPECT_EQ(player->maxHealth, c.maxHealth);
        EXPECT_EQ(player->health, 20);
        EXPECT_EQ(player->attackPower, c.attack);
        EXPECT_FLOAT_EQ(player->critChance, c.critChance);
        EXPECT_EQ(player->critMultiplier, c.critMultiplier);
    }
}

TEST_F(LevelUpWindowTest, MoreMaximumHealthShrinksTheBarAtOnceWithoutHealing) {
    player->health = 20;
    player->UpdateHealthBar(true);
    levelUp->ShowLevelUp();
    // Replaces the drawn upgrade so that button 1 gives a known result: the maximum goes from 20
    // to 30 and health stays 20.
    levelUp->choice1 = Choice::MaxHealth;
    levelUp->OnButtonPressed(1);
    EXPECT_EQ(player->maxHealth, 30);
    EXPECT_EQ(player->health, 20);
    EXPECT_FLOAT_EQ(player->healthBar->currentAmount, 20.0f / 30.0f);
    EXPECT_FALSE(levelUp->Choosing());
    Step();
    EXPECT_EQ(Count("rpg_levelup"), 1);
}

TEST_F(LevelUpWindowTest, HealingFillsTheBarGradually) {
    player->health = 5;
    player->UpdateHealthBar(true);
    levelUp->ShowLevelUp();
    levelUp->OnButtonPressed(0);
    EXPECT_EQ(player->health, 20);
    EXPECT_FLOAT_EQ(player->healthBar->intendedAmount, 1);
    // The bar still shows 5 / 20 = 0.25 right after healing; only its target has jumped to 1, and
    // the next second of frames closes the gap.
    EXPECT_FLOAT_EQ(player->healthBar->currentAmount, 0.25f);
    StepSeconds(1);
    EXPECT_NEAR(player->healthBar->currentAmount, 1, 1e-3);
}

TEST_F(LevelUpWindowTest, AnyOtherButtonOnlyClosesTheWindow) {
    levelUp->ShowLevelUp();
    // Below the maximum, so that an unwanted heal would show.
    player->health = 7;
    levelUp->OnButtonPressed(3);
    EXPECT_EQ(player->health, 7);
    EXPECT_EQ(player->maxHealth, 20);
    EXPECT_FALSE(levelUp->Choosing());
    Step();
    EXPECT_EQ(Count("rpg_levelup"), 1);
}

} // namespace
