#pragma once
#include <cstdint>

#include "engine/render/TextLabel.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class RPGEntity;

// The window the battle opens at a level-up: button 0 heals fully, buttons 1 and 2 offer two
// different stat upgrades. No per-frame work; the buttons call OnButtonPressed.
class LevelUpWindow : public engine::Component {
public:
    enum class LevelUpChoice : int32_t { MaxHealth = 0, Attack = 1, CritChance = 2, CritMulti = 3, NUM_OPTIONS = 4 };

    static constexpr float AWWW_VOLUME = 0.5f;
    static constexpr float LEVELUP_VOLUME = 0.5f;

    engine::Ref<engine::GameObject> window; // active while the player chooses
    engine::Ref<RPGEntity> player;
    engine::Ref<engine::TextLabel> choiceButton1;
    engine::Ref<engine::TextLabel> choiceButton2;
    LevelUpChoice choice1 = LevelUpChoice::MaxHealth;
    LevelUpChoice choice2 = LevelUpChoice::MaxHealth; // kept from one level-up to the next

    bool Choosing() const;

    // Opens the window with two different upgrades on buttons 1 and 2.
    void ShowLevelUp();
    // The label shows the choice's translated text; a value that names no choice leaves it.
    void ShowTextForChoice(engine::TextLabel* text, LevelUpChoice choice);
    void ApplyChoice(LevelUpChoice choice);
    // 0 heals fully, 1 and 2 apply their upgrades; every press closes the window.
    void OnButtonPressed(int buttonIndex);

    // The dictionary key of a choice; nullptr for a value that names none.
    static const char* ChoiceKey(LevelUpChoice choice);
};
