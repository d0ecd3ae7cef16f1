// The story's component types, by the names the scene files use.
#include "engine/scene/TypeBuilder.h"
#include "story/Sequencer.h"

BUDDY_REGISTER_COMPONENT(Sequencer, t) {
    t.Field("dialogueEvents", &Sequencer::dialogueEvents)
        .Field("waitBeforeNext", &Sequencer::waitBeforeNext)
        .Field("activateWhenComplete", &Sequencer::activateWhenComplete);
}
