#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/scene/Ref.h"

class DialogueText;

// Finishes the line being typed at once: Space, Return, or a press of the pointer on nothing (a
// press that a button or an interactable takes is theirs and leaves the line typing). The next
// line still waits for its turn; where lines wait for a press, the same press lets a typed-out
// line go on. It looks after the update pass, once the presses are claimed,
// and only at a line that was typing before this frame: the key that starts a line (the intro's
// first key) does not also finish it.
class DialogueSkipInput : public ManagedBehaviour {
public:
    static constexpr const char* SKIP_KEY = "Space";
    static constexpr const char* SKIP_KEY_2 = "Return";

    engine::Ref<DialogueText> dialogueText;

    void ManagedLateUpdate() override;

private:
    bool typingBefore = false; // a line was typing at the end of the last frame
    bool waitingBefore = false; // a typed-out line was waiting for a press then
};
