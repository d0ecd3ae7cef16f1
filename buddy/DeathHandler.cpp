/*
 * Decides at scene start whether the buddy is alive or dead, and carries a rebirth from the video
 * request to the removal of the stored marks. Start reads the marks into the live handler's flag;
 * MarkAsDead and ClearDeathMarks change only the marks, so flag and marks can differ until the
 * next start. The death counter and the granted flag live outside the handler, so a video
 * completion can be matched to its death after a reload.
 */
#include "buddy/DeathHandler.h"

#include "bridge/ADManager.h"

#include "core/CustomCoroutine.h"
#include "core/GameStatus.h"
#include "dialogue/DialogueHandler.h"
#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "interaction/UIButton.h"
#include "presentation/AudioController.h"

using engine::DataFolder;
using engine::KeyValueStore;

namespace {

// What this run has seen of deaths and rebirths; it outlives scene reloads, as the marks do.
struct RebirthState {
    unsigned death = 0;
    bool granted = false;
};

RebirthState& Rebirth() {
    static RebirthState state;
    return state;
}

} // namespace

bool DeathHandler::IsDead() {
    const DeathHandler* handler = Instance();
    return handler != nullptr && handler->Dead();
}

std::filesystem::path DeathHandler::DataFilePath() { return DataFolder::Join(DATA_FILE_NAME); }

std::filesystem::path DeathHandler::PersistentDataFilePath() {
    return DataFolder::Join(PERSISTENT_DATA_FILE_NAME);
}

bool DeathHandler::DeathIsMarked() {
    // A missing entry reads as 0 and so is no mark; neither is any value other than 1.
    return KeyValueStore::Instance().GetInt(DEAD_KEY, 0) == 1 || DataFolder::Exists(DATA_FILE_NAME) ||
           DataFolder::Exists(PERSISTENT_DATA_FILE_NAME);
}

unsigned DeathHandler::DeathNumber() { return Rebirth().death; }
bool DeathHandler::RebirthGranted() { return Rebirth().granted; }
void DeathHandler::ResetRebirthForTests() { Rebirth() = RebirthState{}; }

bool DeathHandler::MarkAsDead() {
    // A new death: a rebirth asked for an earlier one must not erase it.
    ++Rebirth().death;
    Rebirth().granted = false;
    // Each result is stored before they are combined, because joining the calls with && would skip
    // the later marks after a failure.
    const bool stored = KeyValueStore::Instance().SetInt(DEAD_KEY, 1);
    const bool dataFile = DataFolder::CreateEmpty(DATA_FILE_NAME);
    const bool persistentFile = DataFolder::CreateEmpty(PERSISTENT_DATA_FILE_NAME);
    return stored && dataFile && persistentFile;
}

bool DeathHandler::ClearDeathMarks() {
    const bool dataFile = DataFolder::Delete(DATA_FILE_NAME);
    const bool persistentFile = DataFolder::Delete(PERSISTENT_DATA_FILE_NAME);
    // The && order matters: DeleteAll runs only after both files are gone. It empties the whole
    // store, not just the death entry, so anything else kept there goes too.
    const bool cleared = dataFile && persistentFile && KeyValueStore::Instance().DeleteAll();
    // The lines before it say what failed; this one says what it means for the player.
    if (!cleared) engine::Log::Error(CLEAR_FAILED_NOTICE);
    return cleared;
}

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void DeathHandler::Start() {
    if (DeathIsMarked()) {
        SetDead(true);
        SetActive(deadBuddy.Get(), true);
        SetActive(aliveBuddy.Get(), false);
        const bool holiday = KeyValueStore::Instance().GetInt(HOLIDAY_KEY, 0) == 1;
        engine::Trace::Emit("startup", {{"buddy", holiday ? "dead-holiday" : "dead"}});
        if (holiday) ShowDeadHoliday();
        // Returning here keeps firstSequencer from being activated, so the story does not begin
        // for a dead buddy.
        return;
    }
    SetActive(deadBuddy.Get(), false);
    SetActive(aliveBuddy.Get(), true);
    engine::Trace::Emit("startup", {{"buddy", "alive"}});
    SetActive(firstSequencer.Get(), true);
}

bool DeathHandler::DeadBuddyShown() const {
    // A scene without a deadBuddy object counts as showing it, so the rebirth key still works
    // there once the flag is set.
    return Dead() && (!deadBuddy || deadBuddy->ActiveInHierarchy());
}

void DeathHandler::ManagedUpdate() {
    // A stray Q must not turn a living buddy's story into a rebirth, nor a "q" typed into a code.
    if (engine::Input::KeyPressed(REBIRTH_KEY) && DeadBuddyShown() && !engine::Input::TypingTaken()) ClearDEAD();
}

void DeathHandler::ShowDeadHoliday() {
    HideHolidayButtons();
    SetActive(holidayDeadScene.Get(), true);
    PlayHolidaySound();
}

// Asks the marks, not the flag: after a successful rebirth the flag is still true, but the button
// is hidden.
void DeathHandler::ShowResetBtn() { SetActive(resetBtn.Get(), DeathIsMarked()); }

void DeathHandler::SetHatOn(bool on) {
    SetActive(aliveBuddyHat.Get(), on);
    SetActive(deadBuddyHat.Get(), on);
}

void DeathHandler::AddHat() {
    // The flicker and the remark run on the scene's routine runner: they may outlive this handler
    // only by as long as the scene lives, and then find it gone.
    engine::Ref<DeathHandler> self(this);
    CustomCoroutine::FlickerSequence(
        [self] {
            if (self) self->SetHatOn(true);
        },
        [self] {
            if (self) self->SetHatOn(false);
        },
        true, true, HAT_FLICKER_INTERVAL, HAT_FLICKER_ITERATIONS, {});
    CustomCoroutine::WaitThenExecute(HAT_DIALOGUE_DELAY, [self] {
        if (self) self->PushHatDialogue();
    });
}

void DeathHandler::PushHatDialogue() {
    DialogueHandler::Offer(hatDialogue);
}

void DeathHandler::RebornVideo() {
    // A failed clearing leaves granted false, so the player can ask for the video again.
    if (Rebirth().granted || ADManager::PendingAD() == ADManager::ADName::RebornVideo) return;
    const unsigned death = Rebirth().death;
    // The host's "Video_CallBack" for this request runs the completion, also after a reload.
    ADManager::ShowAD(ADManager::ADName::RebornVideo, [death] { RebornVideo_CallBack(death); });
}

void DeathHandler::RebornVideo_CallBack() { RebornVideo_CallBack(Rebirth().death); }

void DeathHandler::RebornVideo_CallBack(unsigned death) {
    // For example, a request made at death 0 carries 0; if MarkAsDead then raises the counter to
    // 1, the late answer compares 0 with 1 and the new marks stay.
    if (death != Rebirth().death) {
        engine::Log::Info("A rebirth video answered for a death the buddy has since lived past; the new death stays");
        return;
    }
    const bool cleared = ClearDeathMarks();
    Rebirth().granted = cleared;
    // The handler is looked up only now, since the one that asked may be gone; without one the
    // marks are still cleared and just the message is skipped.
    if (DeathHandler* handler = Instance()) handler->ShowRebornDone(cleared);
}

void DeathHandler::ShowRebornDone(bool cleared) {
    SetActive(rebornHint.Get(), false);
    SetActive(rebornDoneHint.Get(), cleared);
    SetActive(rebornFailedHint.Get(), !cleared);
}

void DeathHandler::ClearDeath() { RebornVideo(); }

void DeathHandler::ClearDEAD() {
    // Once a rebirth is granted this asks for nothing, and the reload alone brings back the living
    // buddy, because Start finds no marks.
    RebornVideo();
    ReloadScene();
}

void DeathHandler::RestoreShrunkWindow() {
    // The flag makes this a one-time step: a second call leaves the window at whatever size it has
    // by then.
    if (!GameStatus::shrunkWindow) return;
    if (engine::Window* window = engine::Window::Instance())
        window->Resize(RESTORED_WINDOW_WIDTH, RESTORED_WINDOW_HEIGHT);
    GameStatus::shrunkWindow = false;
}

void DeathHandler::ReloadScene() {
    RestoreShrunkWindow();
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveScene().Name());
}

void DeathHandler::PlayHolidaySound() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound2D(HOLIDAY_SOUND, {.volume = HOLIDAY_SOUND_VOLUME});
}

void DeathHandler::HideHolidayButtons() {
    for (const engine::Ref<UIButton>& button : holidayHideUIButtons)
        if (button) button->SetHidden();
}
