#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "dialogue/DialogueEvent.h"
#include "engine/math/Vec2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "interaction/UIButton.h"

// The game's own quit button, which dodges the player: the first press makes it jump to
// alternateButtonPosMarker, the second brings it back, the third shrinks the window until the
// pointer is back over it, each with a remark; the fourth quits. Once the buddy is dead, or
// after the holiday trip, the first press quits.
class QuitButtonHandler : public ManagedBehaviour {
public:
    static constexpr float MOVE_TIME = 0.2f;
    static constexpr size_t REMARKS = 4;

    // Scene settings: the four remarks, entries 0 to 3.
    std::vector<std::shared_ptr<DialogueEvent>> dialogueEvents;
    engine::Ref<engine::GameObject> alternateButtonPosMarker;
    engine::Ref<UIButton> quitButton;

    // Presses answered so far; never reset within a scene.
    int32_t evadeQuitProgress = 0;
    // The button's world position when the handler started.
    engine::Vec2 originalButtonPos;

    void Start() override;
    // For the quit button's event.
    void OnQuitPressed();

private:
    void MoveButton(engine::Vec2 to);
    void AddRemark(size_t index) const;
    void SetButtonInteraction(bool enabled) const;
};
