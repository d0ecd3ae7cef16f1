#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dialogue/DialogueEvent.h"
#include "engine/scene/Component.h"

// What the buddy says to a pointer that stays away from the window: the MousePosChecker on the
// same object times the absences, and each one long enough says the next remark of the list.
class PointerAwayRemarks : public engine::Component {
public:
    std::vector<std::shared_ptr<DialogueEvent>> dialogueEvents;

    // What is wrong with the remarks a scene gives, or "": at least one, none left empty. A scene
    // file with such a list is refused at load; a list set in code that runs short or holds an
    // empty entry makes that absence's remark a refused one (nothing is said, the absence counts).
    std::string RemarksProblem() const;

    void Start() override;
    // Offers the remark numbered `index` to the dialogue; false when the list has none.
    bool Say(int32_t index) const;
};
