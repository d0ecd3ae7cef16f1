/*
 * Plays dialogue events as coroutines that share one stack and one text display.
 * AddDialogueEventToStack starts a PlayDialogueEvent routine for an accepted event; the routine
 * pushes the event, types its lines only while it is the last entry, and pops it at the end.
 * PlayLine passes a line to the display, whose callbacks, hooked up by Listen, drive mouth, eyes
 * and voice. WaitForPress and GoOn communicate through waitingEvent alone.
 */
#include "dialogue/DialogueHandler.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "core/BuddyDeath.h"
#include "dialogue/DialogueText.h"
#include "dialogue/LineShown.h"
#include "engine/diag/Trace.h"
#include "engine/random/Random.h"
#include "presentation/AudioController.h"
#include "settings/Settings.h"

void DialogueHandler::AddDialogueEventToStack(const std::shared_ptr<DialogueEvent>& dialogueEvent) {
    if (!dialogueEvent) return;
    // Compared by pointer and recorded at the start, so an event still on the stack or cut short
    // counts as played too.
    if (std::find(playedEvents.begin(), playedEvents.end(), dialogueEvent) != playedEvents.end()) return;
    if (BuddyDeath::IsDead()) return;
    if (!eventStack.empty() && eventStack.back()->interruptBehaviour == DialogueEvent::InterruptBehaviour::Uninterruptable)
        return;
    // An event can be added before the handler's own start.
    Listen();
    StartRoutine(PlayDialogueEvent(dialogueEvent));
}

void DialogueHandler::Offer(const std::shared_ptr<DialogueEvent>& dialogueEvent) {
    if (!dialogueEvent) return;
    if (DialogueHandler* handler = Instance()) handler->AddDialogueEventToStack(dialogueEvent);
}

std::shared_ptr<DialogueEvent> DialogueHandler::CurrentEvent() const {
    return eventStack.empty() ? nullptr : eventStack.back();
}

void DialogueHandler::Start() { Listen(); }

void DialogueHandler::OnDestroy() { StopListening(); }

// Takes e by value so that the coroutine frame keeps the event alive across suspensions; the
// waiting lambdas capture it by reference and rely on that.
engine::Routine DialogueHandler::PlayDialogueEvent(std::shared_ptr<DialogueEvent> e) {
    using Behaviour = DialogueEvent::InterruptBehaviour;
    playedEvents.push_back(e);
    eventStack.push_back(e);
    ClearDisplay();
    bool continueToNextLine = true;
    size_t i = 0;
    // The lines are read afresh each time: a change of language between lines takes effect.
    while (i < e->localLines().size()) {
        if (!OnTop(e)) {
            co_await engine::WaitWhile{[&] { return !OnTop(e); }};
            switch (e->interruptBehaviour) {
                case Behaviour::Skip: continueToNextLine = false; break;
                case Behaviour::ResumeAfter: {
                    i = i > 0 ? i - 1 : 0;
                    // A resume line cut by yet another event must not type over it: wait for
                    // that one too, then pick the thread up again.
                    while (true) {
                        co_await engine::WaitWhile{[&] { return !OnTop(e); }};
                        const std::vector<std::string> resume =
                            resumeLines ? resumeLines->localLines() : std::vector<std::string>();
                        if (resume.empty()) break;
                        const int pick = engine::Random::Range(0, static_cast<int>(resume.size()));
                        PlayLine(*resumeLines, static_cast<size_t>(pick), resume[static_cast<size_t>(pick)]);
                        co_await engine::WaitUntil{[&] { return !DisplayPlaying() || !OnTop(e); }};
                        if (Settings::Current().linesWait) co_await WaitForPress(e, *resumeLines, size_t(pick));
                        // Still on top means the resume line was not cut, so the event's own line
                        // may follow. Otherwise the loop waits again and draws another resume
                        // line.
                        if (OnTop(e)) break;
                    }
                    break;
                }
                case Behaviour::Uninterruptable: break;
            }
        }
        if (continueToNextLine) {
            const std::vector<std::string>& local = e->localLines();
            // A change of language during the waits above can swap the list, so the bound tested
            // by the loop is checked again.
            if (i < local.size()) {
                PlayLine(*e, i, local[i]);
                // A newer event types on the same display, so DisplayPlaying alone would keep this
                // routine waiting on somebody else's text.
                co_await engine::WaitUntil{[&] { return !DisplayPlaying() || !OnTop(e); }};
                // WaitForPress overwrites waitingEvent, which may already belong to a newer event
                // once this one has lost the top.
                if (Settings::Current().linesWait && OnTop(e)) co_await WaitForPress(e, *e, i);
                co_await engine::WaitSeconds{PAUSE_AFTER_LINE};
            }
        }
        ++i;
    }
    // pop_back removes whatever entry is last, so e has to be on top first. The pop is also what
    // lets the event below go on.
    co_await engine::WaitWhile{[&] { return !OnTop(e); }};
    eventStack.pop_back();
    if (!eventStack.empty()) co_return;
    co_await engine::WaitSeconds{LINGER_AFTER_LAST_LINE};
    // An event started during the linger owns the text on screen by now, so it must stay.
    if (eventStack.empty()) ClearDisplay();
}

// Ends when GoOn clears waitingEvent, when another event's wait replaces it or when e loses the
// top. The mark is cleared at the end only if it is still this event's own.
engine::Routine DialogueHandler::WaitForPress(std::shared_ptr<DialogueEvent> e, const DialogueEvent& said, size_t line) {
    waitingEvent = e.get();
    engine::Trace::Emit("dialogue_wait", {{"name", said.Name()}, {"line", static_cast<int64_t>(line)}});
    // A newer event cuts in: the line waits no longer (this one comes back as its behaviour says).
    auto stillWaiting = [&] { return waitingEvent == e.get() && OnTop(e); };
    co_await engine::WaitWhile{stillWaiting};
    if (waitingEvent == e.get()) waitingEvent = nullptr;
}

bool DialogueHandler::DisplayPlaying() const { return dialogueText && dialogueText->PlayingMessage(); }

void DialogueHandler::ClearDisplay() {
    if (dialogueText) dialogueText->Clear();
}

// Remembers whose text is on screen. For a resume line that is resumeLines, not the event on the
// stack, and RetypeInCurrentLanguage depends on the difference.
void DialogueHandler::PlayLine(const DialogueEvent& e, size_t index, const std::string& text) {
    engine::Trace::Emit("dialogue", {{"name", e.Name()}, {"line", static_cast<int64_t>(index)}, {"text", text}});
    LineShown::Raise(text);
    shownEvent = &e;
    shownLine = index;
    if (dialogueText) dialogueText->PlayMessage(text);
}

void DialogueHandler::RetypeInCurrentLanguage() {
    DialogueText* display = dialogueText.Get();
    // A resume line fails the comparison with the top event and a cleared display has no text, so
    // neither is retyped.
    if (!display || eventStack.empty() || eventStack.back().get() != shownEvent || display->VisibleText().empty())
        return;
    const std::vector<std::string>& lines = eventStack.back()->localLines();
    if (shownLine >= lines.size()) return;
    // Must be read before PlayMessage, which sets the display typing again.
    const bool typedOut = !display->PlayingMessage();
    display->PlayMessage(lines[shownLine]);
    if (typedOut) display->SkipToEnd();
    LineShown::Raise(lines[shownLine], true);
}

// Runs from Start and for each accepted event. The listenedTo test keeps a second set of listeners
// from being added, which would toggle the mouth twice per character.
void DialogueHandler::Listen() {
    if (listenedTo || !dialogueText) return;
    listenedTo = dialogueText;
    engine::Ref<DialogueHandler> self(this);
    characterListener = dialogueText->DisplayCharacter.AddListener([self](const std::u16string&, int32_t) {
        if (!self) return;
        if (DialogueMouth* m = self->mouth.Get()) m->ToggleOpen();
        self->PlayVoice();
    });
    completedListener = dialogueText->CompletedLine.AddListener([self] {
        if (!self) return;
        if (DialogueMouth* m = self->mouth.Get()) m->SetOpen(false);
    });
    emotionListener = dialogueText->EmotionChange.AddListener([self](Emotion emotion) {
        if (!self) return;
        if (DialogueEyes* e = self->eyes.Get()) e->SetEmotion(emotion);
        if (DialogueMouth* m = self->mouth.Get()) m->SetEmotion(emotion);
    });
}

// Goes by listenedTo, not dialogueText, so the listeners come off the display they were added to
// even if the public reference has changed.
void DialogueHandler::StopListening() {
    if (!listenedTo) return;
    listenedTo->DisplayCharacter.RemoveListener(characterListener);
    listenedTo->CompletedLine.RemoveListener(completedListener);
    listenedTo->EmotionChange.RemoveListener(emotionListener);
    listenedTo = nullptr;
}

// The voice blip of one typed character: volume 1 from the clip's start, pitch 0.95-1.05, at most
// one per 0.075 s of real time (faster typing is thinned out). The display's pitch adjustment is
// not applied. Without an audio controller the line types in silence.
void DialogueHandler::PlayVoice() {
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    engine::AudioSource* voice =
        audio->PlaySound2D(VOICE_SOUND, {.pitch = AudioParams::Pitch(0.95f, 1.05f),
                                         .repetition = AudioParams::Repetition(VOICE_REPEAT_INTERVAL, "")});
    // Its own group, so the player can set the voice apart from the effects.
    if (voice) voice->SetMixerGroup(std::string(engine::AudioMixer::kVoice));
}
