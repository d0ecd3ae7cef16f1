#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class DialogueEvent;
class UIButton;

// The buddy's dead flag for this run, and the death marks that outlive it: the key-value entry
// "Dead" = 1 and two empty files in the data folder. Any one mark left means the buddy is dead at
// the next start, so a rebirth must remove all three.
//
// The marks do not belong to a live handler: they are static, so the rebirth video's completion
// can clear them after the handler's scene has been reloaded or left.
//
// At its start the handler shows either the living buddy and starts the story, or the dead buddy
// (on holiday when the buddy left on its trip). It also puts on the hats a promo code gives and
// asks for the rebirth video.
class DeathHandler : public Singleton<DeathHandler> {
public:
    static constexpr const char* DEAD_KEY = "Dead";
    static constexpr const char* HOLIDAY_KEY = "Holiday";
    static constexpr const char* HOLIDAY_SOUND = "rowboat";
    static constexpr float HOLIDAY_SOUND_VOLUME = 0.75f;
    static constexpr const char* REBIRTH_KEY = "Q";
    static constexpr float HAT_FLICKER_INTERVAL = 0.1f;
    static constexpr int HAT_FLICKER_ITERATIONS = 4;
    static constexpr float HAT_DIALOGUE_DELAY = 0.5f;
    // The window size RestoreShrunkWindow gives back.
    static constexpr int RESTORED_WINDOW_WIDTH = 900;
    static constexpr int RESTORED_WINDOW_HEIGHT = 480;

    // Scene settings. Any of them may be left out; what is missing is skipped.
    engine::Ref<engine::GameObject> aliveBuddy;
    engine::Ref<engine::GameObject> deadBuddy;
    engine::Ref<engine::GameObject> aliveBuddyHat;
    engine::Ref<engine::GameObject> deadBuddyHat;
    engine::Ref<engine::GameObject> firstSequencer;
    std::shared_ptr<DialogueEvent> hatDialogue;
    std::vector<engine::Ref<UIButton>> holidayHideUIButtons; // hidden while the buddy is away
    engine::Ref<engine::GameObject> holidayDeadScene;
    engine::Ref<engine::GameObject> resetBtn;
    // The dead screen's lines: what the heart button does, and, once the video has brought the
    // buddy back, that it wakes at the next start (shown instead).
    engine::Ref<engine::GameObject> rebornHint;
    engine::Ref<engine::GameObject> rebornDoneHint;
    // Shown instead when the video ended but a mark could not be removed.
    engine::Ref<engine::GameObject> rebornFailedHint;
    static constexpr const char* DATA_FILE_NAME = "RuntimeInitialize.txt";
    static constexpr const char* PERSISTENT_DATA_FILE_NAME = "Player-prev (1).txt";
    // Logged once for any rebirth that could not remove every mark.
    static constexpr const char* CLEAR_FAILED_NOTICE =
        "The rebirth could not remove every death mark: the buddy stays dead for now";

    // Set at the buddy's death and by the start-up choice; never set back to false in a run.
    bool Dead() const { return dead; }
    void SetDead(bool value) { dead = value; }

    // The question every reader of "is the buddy dead" asks: false when no handler is in the scene.
    static bool IsDead();

    // The marker files, inside the data folder; empty (and the error logged) when the data folder
    // has not been set up.
    static std::filesystem::path DataFilePath();
    static std::filesystem::path PersistentDataFilePath();

    // Whether any of the three marks is present (the entry first, then each file).
    static bool DeathIsMarked();
    // Writes the entry, then (re)creates both files empty. Every mark is attempted even when an
    // earlier one fails; gives true only when all three were written.
    static bool MarkAsDead();
    // Which death of this run the marks stand for: 0 for one carried over from an earlier run,
    // one more at every MarkAsDead.
    static unsigned DeathNumber();
    // Whether a rebirth has cleared the marks in this run.
    static bool RebirthGranted();
    // Forgets the deaths and the rebirth of this run (tests).
    static void ResetRebirthForTests();
    // Deletes both files (a missing one is fine), then erases the whole key-value store. When a
    // file cannot be deleted the store is kept as it is: the buddy stays dead anyway, and the
    // entries that go with being dead ("Holiday") stay consistent with that. Gives true when all
    // marks are gone, else logs CLEAR_FAILED_NOTICE. Does not touch the flag of a live handler.
    static bool ClearDeathMarks();

    // The start-up choice, before the first frame: dead buddy (and no story) when death is
    // marked, else the living buddy and the first sequence. Traced as "startup".
    void Start() override;
    // Whether the player sees the dead buddy (dead, and its object shown when the scene has one).
    bool DeadBuddyShown() const;
    // Q asks for the rebirth video and reloads, as ClearDEAD does, but only while the dead buddy
    // is shown and no text field takes the typing.
    void ManagedUpdate() override;

    // The dead buddy away on its trip: the holiday scenery and its sound.
    void ShowDeadHoliday();
    // The reset button is there exactly while death is marked.
    void ShowResetBtn();
    // The hats flicker on and stay, and the hat remark follows half a second later.
    void AddHat();
    void SetHatOn(bool on);
    // Hands hatDialogue to the dialogue handler (which refuses it while the buddy is dead).
    void PushHatDialogue();

    // Asks the host for the rebirth video; its completion clears the marks. The completion does
    // not need this handler: it may arrive after the scene was reloaded. The request remembers the
    // death it is for: an answer that comes after the buddy has died again (a new life in the same
    // run) is ignored. Nothing is asked while a request waits for its answer (a double click asks
    // once), nor once a rebirth has been granted in this run.
    void RebornVideo();
    // What a completed rebirth video does: the marks are cleared (ClearDeathMarks), nothing is
    // reloaded, and the dead screen says the buddy wakes at the next start. Without an argument it
    // is for the death of the moment; RebornVideo's request names the death it was made for, and an
    // answer for an earlier death does nothing.
    void RebornVideo_CallBack();
    static void RebornVideo_CallBack(unsigned death);
    // The dead screen's line after the video, in place of the hint: the buddy wakes at the next
    // start, or (when a mark could not be removed) the rebirth did not go through.
    void ShowRebornDone(bool cleared);
    // The dead screen's heart button: the same as RebornVideo. It clears nothing itself; the
    // video's completion does.
    void ClearDeath();
    // Asks for the video and reloads the scene at once, without waiting for it: the reloaded
    // scene still shows the dead buddy until the video has completed.
    void ClearDEAD();

    // The one way back from the quit evasion's small window: the window goes to
    // RESTORED_WINDOW_WIDTH x RESTORED_WINDOW_HEIGHT and shrunkWindow is cleared; nothing happens
    // while shrunkWindow is not set. Static and free of any scene object: ReloadScene calls it
    // before a reload, and the evasion's ShrunkWindow when the pointer is back over the window.
    static void RestoreShrunkWindow();
    // RestoreShrunkWindow, then a reload of the active scene at the end of this frame.
    static void ReloadScene();

private:
    static void PlayHolidaySound();
    void HideHolidayButtons();

    bool dead = false;
};
