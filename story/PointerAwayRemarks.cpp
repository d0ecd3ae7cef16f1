/*
 * Ties a list of remarks to the MousePosChecker on the same object. Start gives the checker a
 * callback, which passes its index to Say, and Say offers that entry to the dialogue.
 * RemarksProblem only reports on the list; Start does not consult it.
 */
#include "story/PointerAwayRemarks.h"

#include "dialogue/DialogueHandler.h"
#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "interaction/MousePosChecker.h"

std::string PointerAwayRemarks::RemarksProblem() const {
    if (dialogueEvents.empty()) return "holds no remark; the pointer's remarks need at least one";
    for (size_t i = 0; i < dialogueEvents.size(); ++i)
        if (!dialogueEvents[i]) return "entry " + std::to_string(i) + " names no dialogue event";
    return {};
}

void PointerAwayRemarks::Start() {
    MousePosChecker* checker = gameObject().GetComponent<MousePosChecker>();
    if (!checker) {
        engine::Log::Error("PointerAwayRemarks on \"" + gameObject().Name() + "\": no MousePosChecker beside it times the absences");
        return;
    }
    // The checker keeps this callback, so it holds a Ref and tests it at each call instead of
    // relying on a bare pointer.
    checker->remarkDue = [self = engine::Ref<PointerAwayRemarks>(this)](int32_t index) {
        return self && self->Say(index);
    };
}

// True means that the list has such an entry, not that the dialogue took it.
bool PointerAwayRemarks::Say(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= dialogueEvents.size()) return false;
    DialogueHandler::Offer(dialogueEvents[static_cast<size_t>(index)]);
    return true;
}
