#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ManagedBehaviour.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "interaction/Interactable2D.h"

// The promo code window: the player types a code and presses Return or Send; Escape, Close or a
// press anywhere outside the window (on its backdrop) closes it without trying the code. On the
// web page the page's own text field takes the typing while the window is open, so that a
// phone's keyboard and input methods reach it; its Enter sends and its Escape closes. Codes are compared ignoring case; a recognised one gives a hat, the battle's
// golden sword, a food, the holiday trip or just a sound. The typed code stays between openings.
// While open it takes the typing (engine::Input::TakeTyping), so keys that are shortcuts
// elsewhere are letters here. A blinking caret marks the end, where typing goes; a code the
// window fills in itself starts selected (shown in SELECTION_COLOR), so typing replaces it and
// Backspace clears it.
class PromoCodeWindow : public ManagedBehaviour {
public:
    static constexpr const char* HOLIDAY_CODE_PREFILL = "SEAWARD";
    static constexpr float TYPE_VOLUME = 0.25f;
    static constexpr float TYPE_SHAKE = 0.02f;
    static constexpr const char* CARET = "|";
    static constexpr float CARET_BLINK_SECONDS = 0.5f; // real time, on and off
    static constexpr const char* SELECTION_COLOR = "#3C6FD0";
    static constexpr float FAIL_NOTICE_SECONDS = 2; // real time

    // What a code does, in the order the codes are tried.
    enum class Outcome {
        Hat,          // "crownpal"
        Gadget,       // "gadget.cmd"
        Kitten,       // "kitten"
        Holiday,      // "seaward" once the story has opened it
        DeadHoliday,  // "seaward" for a dead buddy within its 48 hours
        Nothing,      // "seaward" at any other time: not even a sound
        Sword,        // "daggerpals" during the battle
        Bagel,        // "muffinpals"
        Burger,       // "pretzelpals"
        Fail,         // anything else
    };
    // The state of the play-through that some codes depend on.
    struct Conditions {
        bool canUseHolidayCode = false;
        bool dead = false;
        int32_t clockHours = 0;
        bool isRPG = false;
    };

    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::TextLabel> inputText;
    int32_t maxInputLength = 0; // in 16-bit text units
    std::string input;          // upper case, printable characters only
    engine::Ref<engine::GameObject> buttons;
    // Lies under the window and over everything else; a press on it closes the window.
    engine::Ref<Interactable2D> backdrop;
    bool selected = false; // the whole input, which the next typed character replaces
    // Optional: says "Unknown code" for a while after an unknown code was sent, so that a muted
    // player learns it too; hidden when the window opens again.
    engine::Ref<engine::GameObject> failNotice;

    bool Active() const;
    // What the label shows: the input (marked when selected) and the caret when it is on.
    std::string LabelText(bool caretOn) const;

    // Opens the window; after a lost battle, or for a dead buddy, the holiday code is typed in
    // already so Return is all it takes.
    void OnPromoCodePressed();
    // Return evaluates the code and closes the window; the frame's typed characters and Backspace
    // edit the code; the label shows it.
    void ManagedUpdate() override;
    // While enabled it tells the page which taps give its text field the focus (TapFocuses).
    void ManagedOnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void EvaluateInput();
    // Evaluates the code and closes the window, as Return does.
    void Send();
    // Closes the window; the typing goes back at the next update.
    void Close();
    void PlaySuccessSound();
    bool FailNoticeShown() const { return failNotice && failNotice->ActiveSelf(); }

    // The frame's typed text: each backspace (character 8) erases one character, each printable
    // character is appended in upper case (letters beyond ASCII too) while there is room; control
    // characters (line breaks included) are dropped. A selection goes at the first edit.
    void TypeCharacters(std::string_view utf8);
    // One erase, as Backspace does.
    void EraseLast();

    // The page's field now holds `text`: what was added is typed, what was taken away erased,
    // anything else (a paste over the code) replaces the code.
    void TakeFieldText(const std::string& text);

    // Whether a tap at a screen pixel opens the window (a tap on a button bound to
    // OnPromoCodePressed) or lands on the open window, so the page's field takes the focus.
    bool TapFocuses(engine::Vec2 screenPixel) const;

    static Outcome Match(std::string_view code, const Conditions& conditions);
    static Conditions CurrentConditions();

private:
    void CloseField();
    void ShowFailNotice(bool shown);

    std::string fieldText; // what the page's field holds, as far as the window knows
    bool fieldOpen = false;
    double failNoticeUntil = 0;
};
