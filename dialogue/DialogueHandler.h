#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Emotion.h"
#include "core/Singleton.h"
#include "dialogue/DialogueEvent.h"
#include "dialogue/DialogueEyes.h"
#include "dialogue/DialogueMouth.h"
#include "dialogue/TypedEvent.h"
#include "engine/scene/Ref.h"

class DialogueText;

// The one way the buddy speaks. Events are added to a stack and the top one plays, line by line,
// through the typewriter display. A newer event interrupts the one playing unless that one is
// Uninterruptable; the interrupted one waits below it and, back on top, drops its remaining lines
// (Skip), or plays a resume line and repeats the cut line (ResumeAfter). Each event plays at most
// once per scene load, and none starts while the buddy is dead.
// While a line types it flaps the mouth, plays the voice, and passes the line's emotions to the
// eyes and the mouth.
class DialogueHandler : public Singleton<DialogueHandler> {
public:
    static constexpr const char* VOICE_SOUND = "buddy_voice_1";
    static constexpr float PAUSE_AFTER_LINE = 0.15f;
    static constexpr float LINGER_AFTER_LAST_LINE = 0.75f;
    static constexpr float VOICE_REPEAT_INTERVAL = 0.075f;

    // Scene settings.
    engine::Ref<DialogueText> dialogueText;
    engine::Ref<DialogueEyes> eyes;
    engine::Ref<DialogueMouth> mouth;
    // Only its lines of the current language are read, one at random per resumption.
    std::shared_ptr<DialogueEvent> resumeLines;

    // Started and not finished; the last one is on top and is the one allowed to play.
    std::vector<std::shared_ptr<DialogueEvent>> eventStack;
    // Every event this handler ever started.
    std::vector<std::shared_ptr<DialogueEvent>> playedEvents;

    // Starts e unless it already played in this scene, the buddy is dead or an Uninterruptable
    // event is on top (a refused event is not remembered: it may be added again later). Its
    // first line starts typing within this call.
    void AddDialogueEventToStack(const std::shared_ptr<DialogueEvent>& dialogueEvent);
    // The same through the scene's handler; nothing without a handler or without an event.
    static void Offer(const std::shared_ptr<DialogueEvent>& dialogueEvent);

    bool NoDialoguePlaying() const { return eventStack.empty(); }
    // With the setting "lines wait": a line typed out waits for GoOn() (a press) before the next
    // line, or the end of its event, comes.
    bool WaitingForPress() const { return waitingEvent != nullptr; }
    void GoOn() { waitingEvent = nullptr; }
    // The event on top, or null.
    std::shared_ptr<DialogueEvent> CurrentEvent() const;
    // After a change of language: the line on screen starts again in the new language (a line
    // already typed out shows whole at once), and is raised again as shown (LineShown, `again`).
    void RetypeInCurrentLanguage();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PlayDialogueEvent(std::shared_ptr<DialogueEvent> e);
    // `said` and `line`: the line that waits, a line of `e` or a resume line shown over it.
    engine::Routine WaitForPress(std::shared_ptr<DialogueEvent> e, const DialogueEvent& said, size_t line);
    bool OnTop(const std::shared_ptr<DialogueEvent>& e) const { return !eventStack.empty() && eventStack.back() == e; }
    bool DisplayPlaying() const;
    void ClearDisplay();
    void PlayLine(const DialogueEvent& e, size_t index, const std::string& text);
    void Listen();
    void StopListening();
    void PlayVoice();

    engine::Ref<DialogueText> listenedTo;
    // The line last started, for a change of language.
    // Compared with the event on top only, never read through.
    const DialogueEvent* shownEvent = nullptr;
    size_t shownLine = 0;
    // The event whose typed-out line waits for a press; compared, never read through.
    const DialogueEvent* waitingEvent = nullptr;
    int characterListener = 0;
    int completedListener = 0;
    int emotionListener = 0;
};
