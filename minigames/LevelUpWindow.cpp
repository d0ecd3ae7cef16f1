/*
 * Offers two random stat upgrades or a full heal and applies the pick to the player entity.
 * ShowLevelUp rolls choice1 and choice2 and labels the buttons; OnButtonPressed later reads those
 * same fields, so they must not change while the window is up. Hiding the window turns Choosing
 * false, which is what lets RPGManager::LevelUp go on.
 */
#include "minigames/LevelUpWindow.h"

#include "engine/random/Random.h"
#include "minigames/MinigameLinks.h"
#include "minigames/RPGEntity.h"

namespace {

// The upper bound is the count of choices, so a roll names a real choice only because Range leaves
// that bound out.
LevelUpWindow::LevelUpChoice RandomChoice() {
    return static_cast<LevelUpWindow::LevelUpChoice>(
        engine::Random::Range(0, static_cast<int>(LevelUpWindow::LevelUpChoice::NUM_OPTIONS)));
}

} // namespace

bool LevelUpWindow::Choosing() const { return window && window->ActiveInHierarchy(); }

const char* LevelUpWindow::ChoiceKey(LevelUpChoice choice) {
    switch (choice) {
        case LevelUpChoice::MaxHealth: return "Max Health +10";
        case LevelUpChoice::Attack: return "Attack +1";
        case LevelUpChoice::CritChance: return "Crit Chance +10%";
        case LevelUpChoice::CritMulti: return "Crit Multiplier +1";
        default: return nullptr;
    }
}

void LevelUpWindow::ShowLevelUp() {
    MinigameLinks::PlaySound2D("awww", AWWW_VOLUME);
    if (window) window->SetActive(true);
    // choice2 keeps its last value unless the new choice1 equals it: with choice2 at CritChance, a
    // roll of Attack leaves it alone, while a roll of CritChance makes it roll until it differs.
    choice1 = RandomChoice();
    while (choice2 == choice1) choice2 = RandomChoice();
    ShowTextForChoice(choiceButton1.Get(), choice1);
    ShowTextForChoice(choiceButton2.Get(), choice2);
}

void LevelUpWindow::ShowTextForChoice(engine::TextLabel* text, LevelUpChoice choice) {
    const char* key = ChoiceKey(choice);
    if (text && key) text->SetText(MinigameLinks::Translate(key));
}

void LevelUpWindow::ApplyChoice(LevelUpChoice choice) {
    if (!player) return;
    switch (choice) {
        // Only the maximum grows: 20 of 50 becomes 20 of 60, so the bar drops from 0.4 to 0.33.
        case LevelUpChoice::MaxHealth: player->maxHealth += 10; break;
        case LevelUpChoice::Attack: player->attackPower += 1; break;
        case LevelUpChoice::CritChance: player->critChance += 0.1f; break;
        case LevelUpChoice::CritMulti: player->critMultiplier += 1; break;
        default: break;
    }
}

void LevelUpWindow::OnButtonPressed(int buttonIndex) {
    if (buttonIndex == 1 || buttonIndex == 2) {
        ApplyChoice(buttonIndex == 1 ? choice1 : choice2);
        if (player) player->UpdateHealthBar(true);
    } else if (buttonIndex == 0 && player) {
        player->health = player->maxHealth;
        player->UpdateHealthBar(false);
    }
    if (window) window->SetActive(false);
    MinigameLinks::PlaySound2D("rpg_levelup", LEVELUP_VOLUME);
}
