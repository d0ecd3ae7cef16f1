#pragma once
#include <vector>

#include "buddy/DeathHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "interaction/UIButton.h"
#include "story/Sequencer.h"

// The buddy's holiday: it offers the holiday button and, once pressed, rows off in a boat with
// both hands on the oars for a fixed programme of pauses and remarks, then comes home. From the
// third remark until the trip is over the store's "Holiday" entry is 1, so that a game closed
// out at sea shows the buddy away on holiday at the next start.
class RowboatSequencer : public Sequencer {
public:
    // The trip's mark and sound are the ones a holiday start reads and plays again.
    static constexpr const char* HOLIDAY_KEY = DeathHandler::HOLIDAY_KEY;
    static constexpr const char* ROWBOAT_SOUND = DeathHandler::HOLIDAY_SOUND;
    static constexpr float ROWBOAT_VOLUME = DeathHandler::HOLIDAY_SOUND_VOLUME;
    static constexpr const char* RETURN_SOUND = "button_press_chunk";
    // The pauses of the trip, in order: before each remark, after the last one, and at home.
    static constexpr float BEFORE_FIRST_REMARK = 5;
    static constexpr float BEFORE_SECOND_REMARK = 5;
    static constexpr float BEFORE_THIRD_REMARK = 5;
    static constexpr float BEFORE_FOURTH_REMARK = 12;
    static constexpr float BEFORE_RETURN = 7.5f;
    static constexpr float BEFORE_HOME_REMARK = 3;
    static constexpr float BEFORE_BUTTONS_BACK = 3;

    // Scene settings.
    engine::Ref<UIButton> holidayButton;
    std::vector<engine::Ref<UIButton>> buttonsToTempHide; // hidden for the trip, shown after it
    engine::Ref<engine::GameObject> rowboatScene;          // active during the trip
    engine::Ref<engine::GameObject> leftOar;
    engine::Ref<engine::GameObject> rightOar;

    bool buttonPressed = false;

    // Bound to the holiday button's event.
    void OnButtonPressed() { buttonPressed = true; }

    engine::Routine Sequence() override;
    size_t DialogueEventsNeeded() const override { return 5; }

private:
    void SetOut();
    void ComeHome();
    static void WriteHoliday(int value);

    engine::Ref<engine::AudioSource> rowboatSource; // the trip's sound while it plays
};
