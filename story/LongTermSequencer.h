#pragma once
#include <memory>

#include "buddy/BuddyEyes.h"
#include "dialogue/DialogueEvent.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"
#include "story/Sequencer.h"

// The story after the scripted parts, over the hours of the game clock. It has no steps: for as
// long as its object is active, each pointer movement hands the dialogue handler the remark for
// the clock's time; a pointer left alone for more than a minute sends the eyes to sleep and the
// next movement wakes them. The first movement after 48 hours starts the buddy's death. A player
// who is away hears nothing, and the death waits for them to come back. Once the buddy has died a
// notice (scene data) says so, and that it stays so at the next start.
class LongTermSequencer : public Sequencer {
public:
    static constexpr float MOVE_THRESHOLD = 0.01f;   // world units a cursor must move beyond
    static constexpr float SECONDS_TO_SLEEP = 60;    // of rest, before the eyes close
    static constexpr int32_t HOLIDAY_REMARK_MINUTE = 20; // the first remark comes after it
    static constexpr float PAUSE_BEFORE_DYING = 1;

    // The dialogueEvents entries, by when they are said.
    enum Remark : size_t {
        AFTER_HOLIDAY = 0, // once, after minute 20 of the first day
        HOUR_1 = 1,
        HOUR_2 = 2,
        HOUR_4 = 3,
        HOUR_8 = 4,
        SECOND_DAY = 5, // once, from hour 24; then nothing until hour 32
        HOUR_32 = 6,
        HOUR_46 = 7,
        NUM_REMARKS = 8,
    };

    // Scene settings.
    std::shared_ptr<DialogueEvent> finalDeathDialogue;
    engine::Ref<BuddyEyes> eyes;
    // Optional: shown once the buddy has died.
    engine::Ref<engine::GameObject> deathNotice;

    engine::Vec2 lastCursorPos;
    float timeSinceMovedCursor = 0;
    bool playedHolidayDialogue1 = false;
    bool playedHolidayDialogue2 = false;

    void ManagedUpdate() override;
    // Starts the remark for the clock's time, or the death once 48 hours have passed.
    void TryPlayDialogueEventForTime();
    // The last words (once a remark being said is over), then the dead flag, the dying pose and
    // the notice. Disables this component first, so
    // no remark or eye change follows; the routine itself goes on.
    engine::Routine Death();

    size_t DialogueEventsNeeded() const override { return NUM_REMARKS; }

private:
    static engine::Vec2 CursorPosition(engine::Vec2 fallback);
    void SetEyes(Emotion emotion);
};
