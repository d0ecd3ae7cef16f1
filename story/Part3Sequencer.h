#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "interaction/UIButton.h"
#include "story/Sequencer.h"

// Chapter three: the buddy sets out on the battle, and once it is lost opens the holiday code
// and waits for the player to use it; then it offers the holiday button.
class Part3Sequencer : public Sequencer {
public:
    static constexpr float PAUSE_AFTER_BATTLE = 3;

    // Scene settings.
    engine::Ref<UIButton> questButton;
    engine::Ref<UIButton> holidayButton; // the rowboat sequence waits for its press
    engine::Ref<engine::GameObject> rpgManager; // the battle's object; activating it starts the battle

    bool buttonPressed = false;

    // Bound to the quest button's event.
    void OnButtonPressed() { buttonPressed = true; }

    engine::Routine Sequence() override;
    size_t DialogueEventsNeeded() const override { return 3; }
};
