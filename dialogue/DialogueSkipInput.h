#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/scene/Ref.h"

class DialogueText;

// A press of the pointer or of Space while a line is typing finishes the line at once; the next
// line still waits for its turn.
class DialogueSkipInput : public ManagedBehaviour {
public:
    static constexpr const char* SKIP_KEY = "Space";

    engine::Ref<DialogueText> dialogueText;

    void ManagedUpdate() override;
};
