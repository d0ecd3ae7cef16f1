#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "dialogue/DialogueEvent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// One link of the story chain. Once its object is active it plays its Sequence() to the end,
// exactly once, then waits waitBeforeNext seconds, until the buddy has stopped talking and a
// fixed HAND_OVER_PAUSE more, and activates activateWhenComplete (normally the object of the next
// sequence, which starts in turn). Which sequence follows which is scene data.
class Sequencer : public ManagedBehaviour {
public:
    static constexpr float HAND_OVER_PAUSE = 0.5f;

    // Scene settings. The steps address dialogueEvents by index; a scene that gives fewer entries
    // than DialogueEventsNeeded() is refused when it loads.
    std::vector<std::shared_ptr<DialogueEvent>> dialogueEvents;
    float waitBeforeNext = 0;
    engine::Ref<engine::GameObject> activateWhenComplete; // may be empty: the chain ends here

    void Start() override;

    // The hand-over: Sequence(), then the waits, then the next object.
    engine::Routine SequenceThenActivateNext();
    // The steps of this sequence; the base has none.
    virtual engine::Routine Sequence();
    // Highest index of dialogueEvents the steps use, plus one.
    virtual size_t DialogueEventsNeeded() const { return 0; }

    // Whether no dialogue plays; true when the scene has no dialogue handler.
    static bool NoDialoguePlaying();

protected:
    // Hands dialogueEvents[index] to the dialogue handler. A missing entry (which a loaded scene
    // cannot have) is logged as a content error and plays nothing, like a refused event.
    void AddDialogueEvent(size_t index) const;
};
