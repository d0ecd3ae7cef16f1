#pragma once
#include <memory>

#include "dialogue/DialogueEvent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

// Hands one dialogue event to the handler a while after its object starts: a scene can make the
// buddy speak without a sequence of its own (the talk scene, ambient remarks).
class DialogueTrigger : public engine::Component {
public:
    std::shared_ptr<DialogueEvent> dialogueEvent;
    float delay = 0; // seconds of game time after start

    void Start() override;
    // Hands the event over now.
    void Trigger();

private:
    engine::Routine TriggerLater();
};
