/*
 * Plays whole conversations through DialogueHandler and checks which lines are typed, in which
 * order and in which language. A trace listener writes down each line as it starts, as event name
 * plus line number, so "A1" is the second line of event A. Tests tie actions to such names with
 * When, and RunUntilQuiet steps the frames and runs these actions a little later, which lets one
 * event cut into another in mid-line. Further tests cover death, waiting for a press, the face,
 * and the trace and signal that report lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "DialogueFixture.h"
#include "LogCapture.h"
#include "buddy/BuddyEyes.h"
#include "buddy/BuddyMouth.h"
#include "buddy/DeathHandler.h"
#include "engine/diag/Trace.h"
#include "dialogue/DialogueSkipInput.h"
#include "dialogue/LineShown.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "settings/Settings.h"

namespace {

using Behaviour = DialogueEvent::InterruptBehaviour;

// Adds a handler wired to the base fixture's display, and a record of the lines it starts. Actions
// given to When run from RunUntilQuiet alone; a test that steps frames by other means will not see
// them happen.
class DialogueHandlerTest : public DialogueFixture {
protected:
    void SetUp() override {
        // The base builds the display first, because AddHandler hands it to the new handler.
        DialogueFixture::SetUp();
        engine::Random::Seed(3);
        AddHandler();
        // Called when a line starts typing, which for a newly added event can be inside
        // AddDialogueEventToStack itself.
        traceId = engine::Trace::AddListener([this](std::string_view event, const std::string& line) {
            if (event != "dialogue") return;
            nlohmann::json j = nlohmann::json::parse(line);
            played.push_back(j["name"].get<std::string>() + std::to_string(j["line"].get<int>()));
            texts.push_back(j["text"].get<std::string>());
            auto hook = hooks.find(played.back());
            // Queued instead of run at once, since this call comes from inside the handler that
            // the action will usually add an event to. The 3 counts down once per frame, 3 to 2 to
            // 1 to 0, and the action runs on the check that finds 0: a line that starts in frame n
            // is cut after frame n + 3.
            if (hook != hooks.end()) pending.push_back({hook->second, 3});
        });
    }
    void TearDown() override {
        // The listener holds this fixture's address, so it must be gone before the fixture is.
        engine::Trace::RemoveListener(traceId);
        DialogueFixture::TearDown();
    }

    // Needed again after each scene load, and after Build, since both the old handler and the old
    // display went with the scene. The resume event has a single line, so a resume shows up in the
    // record as "R0".
    void AddHandler() {
        handler = engine::GameObject::Create("Dialogue Handler")->AddComponent<DialogueHandler>();
        handler->dialogueText = display;
        resume = Event("R", Behaviour::Skip, 1);
        handler->resumeLines = resume;
    }

    // An event whose lines are "NAME line I" in English and "NAME 行 I" in Chinese.
    static std::shared_ptr<DialogueEvent> Event(const std::string& name, Behaviour behaviour, int lines) {
        auto e = std::make_shared<DialogueEvent>();
        e->SetName(name);
        e->interruptBehaviour = behaviour;
        std::vector<std::string> en, zh;
        // With zero lines both languages get an empty list, which the test of missing resume lines
        // relies on.
        for (int i = 0; i < lines; ++i) {
            en.push_back(name + " line " + std::to_string(i));
            zh.push_back(name + " 行 " + std::to_string(i));
        }
        e->SetLines(Language::English, en);
        e->SetLines(Language::Chinese, zh);
        return e;
    }

    // A few frames into the typing of line "NAMEi", `action` runs.
    void When(const std::string& line, std::function<void()> action) { hooks[line] = std::move(action); }

    // Steps until no dialogue plays and the display has been cleared.
    void RunUntilQuiet(int maxFrames = 5000) {
        // The limit of 5000 frames at 0.03 seconds is 150 seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            Step(1, kStep);
            for (auto& p : pending)
                if (p.second-- == 0) p.first();
            std::erase_if(pending, [](const auto& p) { return p.second < 0; });
            // An action still pending may add another event, so silence alone does not end the
            // run.
            if (handler->NoDialoguePlaying() && !display->PlayingMessage() && pending.empty()) {
                // One second is 34 frames here, 1 / 0.03 rounded up, which gives the finished text
                // time to linger and be cleared. If a dialogue has started meanwhile, the loop
                // carries on.
                Step(static_cast<int>(Frames(1)), kStep);
                if (handler->NoDialoguePlaying()) return;
            }
        }
        // FAIL leaves this function but not the test that called it, so the checks after the call
        // still run.
        FAIL() << "dialogue never ended";
    }

    DialogueHandler* handler = nullptr;
    std::shared_ptr<DialogueEvent> resume;
    std::vector<std::string> played;
    std::vector<std::string> texts;
    // Keyed by the name and line number as they stand in the played record, such as "A1".
    std::map<std::string, std::function<void()>> hooks;
    // Each action with the frames it still has to wait.
    std::vector<std::pair<std::function<void()>, int>> pending;
    int traceId = 0;
};

} // namespace

// A is cut by B during the given line. ResumeAfter returns to A with a resume line and the cut
// line in full, unless the cut line was A's last, in which case A is over. Skip drops what was
// left of A, and Uninterruptable keeps B out altogether.
TEST_F(DialogueHandlerTest, TheStackPlaysEachEventByItsBehaviour) {
    struct Case {
        const char* name;
        Behaviour first;
        int firstLines;
        const char* interruptAt; // the line of A during which B is added
        std::vector<std::string> heard;
    } cases[] = {
        {"ResumeAfter repeats the cut line after a resume line", Behaviour::ResumeAfter, 3, "A1",
         {"A0", "A1", "B0", "B1", "R0", "A1", "A2"}},
        {"ResumeAfter cut in its first line starts it again", Behaviour::ResumeAfter, 2, "A0",
         {"A0", "B0", "B1", "R0", "A0", "A1"}},
        {"ResumeAfter cut in its last line just ends", Behaviour::ResumeAfter, 1, "A0", {"A0", "B0", "B1"}},
        {"Skip drops the rest", Behaviour::Skip, 3, "A1", {"A0", "A1", "B0", "B1"}},
        {"Uninterruptable refuses the newcomer", Behaviour::Uninterruptable, 3, "A1", {"A0", "A1", "A2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The load forgets which events have played and destroys the scene objects, so the display
        // and then the handler must be built anew.
        engine::SceneManager::LoadSceneNow("Test");
        Build();
        AddHandler();
        played.clear();
        // The actions refer to locals of one pass of the loop. An "A1" hook left from the first
        // case would fire in the second, where A1 is heard too, and reach for an event that is
        // gone.
        hooks.clear();
        auto a = Event("A", c.first, c.firstLines);
        auto b = Event("B", Behaviour::Skip, 2);
        // In the first case A1 is heard twice, so this runs twice; the second time B has already
        // played in this scene and is not played again.
        When(c.interruptAt, [&] { handler->AddDialogueEventToStack(b); });
        handler->AddDialogueEventToStack(a);
        RunUntilQuiet();
        EXPECT_EQ(played, c.heard);
    }
}

TEST_F(DialogueHandlerTest, ThreeNestedInterruptionsUnwindInOrder) {
    auto a = Event("A", Behaviour::ResumeAfter, 2);
    auto b = Event("B", Behaviour::Skip, 2);
    auto c = Event("C", Behaviour::Skip, 2);
    When("A0", [&] { handler->AddDialogueEventToStack(b); });
    When("B0", [&] { handler->AddDialogueEventToStack(c); });
    handler->AddDialogueEventToStack(a);
    RunUntilQuiet();
    // C cuts B, and B is dropped because it is a Skip event. The handler then goes back to A
    // beneath it, with one resume line for both interruptions.
    EXPECT_EQ(played, (std::vector<std::string>{"A0", "B0", "C0", "C1", "R0", "A0", "A1"}));
}

TEST_F(DialogueHandlerTest, AResumeLineCutByAnotherEventDoesNotTypeOverIt) {
    auto a = Event("A", Behaviour::ResumeAfter, 3);
    auto b = Event("B", Behaviour::Skip, 1);
    auto c = Event("C", Behaviour::Skip, 1);
    When("A1", [&] { handler->AddDialogueEventToStack(b); });
    When("R0", [&] {
        // Lets the resume line play through on its second showing. The running action is the copy
        // in the pending list, so its hook can be dropped from within.
        hooks.erase("R0");
        handler->AddDialogueEventToStack(c);
    });
    // While C plays, nothing of A is typed.
    When("C0", [&] { EXPECT_EQ(handler->CurrentEvent(), c); });
    handler->AddDialogueEventToStack(a);
    RunUntilQuiet();
    EXPECT_EQ(played, (std::vector<std::string>{"A0", "A1", "B0", "R0", "C0", "R0", "A1", "A2"}));
}

TEST_F(DialogueHandlerTest, WithoutResumeLinesTheCutLineIsSimplyRepeated) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty list" : "no event");
        engine::SceneManager::LoadSceneNow("Test");
        Build();
        AddHandler();
        // Replaces the resume event that AddHandler has just set. No event and an event with an
        // empty list must both lead straight back to the cut line.
        handler->resumeLines = empty ? Event("R", Behaviour::Skip, 0) : nullptr;
        played.clear();
        hooks.clear();
        auto a = Event("A", Behaviour::ResumeAfter, 3);
        auto b = Event("B", Behaviour::Skip, 1);
        When("A1", [&] { handler->AddDialogueEventToStack(b); });
        handler->AddDialogueEventToStack(a);
        RunUntilQuiet();
        EXPECT_EQ(played, (std::vector<std::string>{"A0", "A1", "B0", "A1", "A2"}));
    }
}

TEST_F(DialogueHandlerTest, AnEventPlaysOncePerSceneLoad) {
    auto a = Event("A", Behaviour::Skip, 1);
    handler->AddDialogueEventToStack(a);
    // Added a second time while it plays, and a third time below after it has ended; neither makes
    // it play again.
    handler->AddDialogueEventToStack(a);
    RunUntilQuiet();
    handler->AddDialogueEventToStack(a);
    RunUntilQuiet();
    EXPECT_EQ(played, (std::vector<std::string>{"A0"}));

    // The same event object may play again, as what counts is the scene load and not the event.
    // The record is not cleared, so the final list holds one A0 for each load.
    engine::SceneManager::LoadSceneNow("Test");
    Build();
    AddHandler();
    handler->AddDialogueEventToStack(a);
    RunUntilQuiet();
    EXPECT_EQ(played, (std::vector<std::string>{"A0", "A0"}));
}

TEST_F(DialogueHandlerTest, ARefusedEventCanComeBackOnceTheUninterruptableOneIsGone) {
    auto a = Event("A", Behaviour::Uninterruptable, 1);
    auto b = Event("B", Behaviour::Skip, 1);
    handler->AddDialogueEventToStack(a);
    handler->AddDialogueEventToStack(b);
    EXPECT_EQ(handler->CurrentEvent(), a);
    RunUntilQuiet();
    // Being refused must not count as having played: if it did, this second attempt would be
    // ignored like a repeat.
    handler->AddDialogueEventToStack(b);
    RunUntilQuiet();
    EXPECT_EQ(played, (std::vector<std::string>{"A0", "B0"}));
}

TEST_F(DialogueHandlerTest, NothingNewStartsWhileTheBuddyIsDead) {
    auto* death = engine::GameObject::Create("Death")->AddComponent<DeathHandler>();
    auto a = Event("A", Behaviour::Skip, 2);
    auto b = Event("B", Behaviour::Skip, 1);
    handler->AddDialogueEventToStack(a);
    // Set after A has started: A still plays to its end, while B, added later, is turned away.
    death->SetDead(true);
    handler->AddDialogueEventToStack(b);
    RunUntilQuiet();
    EXPECT_EQ(played, (std::vector<std::string>{"A0", "A1"}));
}

TEST_F(DialogueHandlerTest, NoDialoguePlayingTurnsTrueBeforeTheTextLingersAndGoes) {
    EXPECT_TRUE(handler->NoDialoguePlaying());
    EXPECT_EQ(handler->CurrentEvent(), nullptr);
    auto a = Event("A", Behaviour::Skip, 1);
    handler->AddDialogueEventToStack(a);
    EXPECT_FALSE(handler->NoDialoguePlaying());
    EXPECT_TRUE(display->PlayingMessage()); // typing began within the call
    ASSERT_GE(StepUntil([&] { return handler->NoDialoguePlaying(); }, 30, kStep), 0);
    EXPECT_GT(Shown(), 0); // still readable
    // Frames(0.75) is 25 frames; with two more as a margin this makes 27, or 0.81 seconds, after
    // which no letter may be left.
    Step(static_cast<int>(Frames(0.75)) + 2, kStep);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(DialogueHandlerTest, TheNextLineComesFromTheLanguageOfTheMoment) {
    auto a = Event("A", Behaviour::Skip, 2);
    When("A0", [&] { manager->language = Language::Chinese; });
    handler->AddDialogueEventToStack(a);
    RunUntilQuiet();
    // A0 keeps the language it started in. The switch shows from the next line on, and the line
    // number carries over into the other language's list.
    EXPECT_EQ(texts, (std::vector<std::string>{"A line 0", "A 行 1"}));
}

TEST_F(DialogueHandlerTest, AnEventWithoutLinesInTheLanguageIsLoggedAndEnds) {
    LogCapture log;
    auto a = std::make_shared<DialogueEvent>();
    a->SetName("only_chinese");
    a->SetLines(Language::Chinese, {"你好"});
    handler->AddDialogueEventToStack(a);
    // Checked without stepping a frame: an event with nothing to say ends within the call that
    // adds it, and the error names it.
    EXPECT_TRUE(handler->NoDialoguePlaying());
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(log.AnyErrorContains("only_chinese"));
}

TEST_F(DialogueHandlerTest, TheTraceNamesTheEventLineAndTextAsGiven) {
    std::vector<std::string> lines;
    // The fixture's listener keeps just the name, number and text, while this test needs the raw
    // lines.
    int id = engine::Trace::AddListener([&](std::string_view event, const std::string& line) {
        if (event == "dialogue") lines.push_back(line);
    });
    auto a = std::make_shared<DialogueEvent>();
    a->SetName("talk_hello");
    a->SetLines(Language::English, {"[e:Sad]Hi #NAME#", "bye"});
    a->SetLines(Language::Chinese, {"嗨", "再见"});
    handler->AddDialogueEventToStack(a);
    ASSERT_EQ(lines.size(), 1u); // when the line starts typing
    RunUntilQuiet();
    engine::Trace::RemoveListener(id);
    ASSERT_EQ(lines.size(), 2u);
    // Looks for a second "event" key in the raw text, because parsed JSON would not reveal a
    // repeated one.
    EXPECT_EQ(lines[0].find("\"event\"", lines[0].find("\"event\"") + 1), std::string::npos) << lines[0];
    nlohmann::json first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "dialogue");
    EXPECT_EQ(first["name"], "talk_hello");
    EXPECT_EQ(first["line"], 0);
    // The trace carries the text as written, with its codes and the name's placeholder still in
    // it.
    EXPECT_EQ(first["text"], "[e:Sad]Hi #NAME#");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["line"], 1);
}

TEST_F(DialogueHandlerTest, TheFaceHearsEveryLetterEveryLineEndAndEveryEmotion) {
    // The face: a mouth that counts its flaps and remembers emotions, and eyes.
    engine::GameObject* face = engine::GameObject::Create("Face");
    auto* eyes = face->AddComponent<BuddyEyes>();
    auto* mouth = face->AddComponent<BuddyMouth>();
    handler->eyes = eyes;
    handler->mouth = mouth;
    std::vector<bool> mouthStates;
    // Hides the fixture's member of the same name: that one records what the display raised, this
    // one what the mouth took on.
    std::vector<Emotion> emotions;
    auto a = std::make_shared<DialogueEvent>();
    a->SetLines(Language::English, {"[e:Angry]Oh no", "ok"});
    a->SetLines(Language::Chinese, {"哦", "好"});
    bool lastClosed = mouth->mouthClosed;
    Emotion lastEmotion = mouth->currentEmotion;
    handler->AddDialogueEventToStack(a);
    // The first pass looks before any frame is stepped, as the first letter may already have been
    // typed by the call above.
    for (int i = 0; i < 600 && !handler->NoDialoguePlaying(); ++i) {
        if (i > 0) Step();
        // Changes are seen once per frame, so two within one frame would go unnoticed; that is why
        // the count below is a lower bound.
        if (mouth->mouthClosed != lastClosed) mouthStates.push_back(lastClosed = mouth->mouthClosed);
        if (mouth->currentEmotion != lastEmotion) emotions.push_back(lastEmotion = mouth->currentEmotion);
    }
    // Five letters flap the mouth each way in turn; each line's end shuts it.
    EXPECT_GE(mouthStates.size(), 4u);
    EXPECT_TRUE(mouth->mouthClosed);
    // The text asks for Angry alone; the face goes back to Neutral without a code for it.
    EXPECT_EQ(emotions, (std::vector<Emotion>{Emotion::Angry, Emotion::Neutral}));
    EXPECT_EQ(eyes->currentEmotion, Emotion::Neutral);
}

// Lines that wait: a typed-out line stays until a press, however long; a press lets exactly the
// next line come; an event that cuts in is not held up by the line that waits below it.
TEST_F(DialogueHandlerTest, WhereLinesWaitEachWaitsForAPress) {
    Settings waiting;
    waiting.linesWait = true;
    Settings::SetCurrent(waiting);
    auto* skip = display->gameObject().AddComponent<DialogueSkipInput>();
    skip->dialogueText = display;
    // Down in one frame and up in the next, so that each call counts as a new press and not as a
    // key held on.
    auto press = [&] {
        engine::Input::BeginFrame();
        engine::Input::FeedKey("Space", true);
        engine::Engine::RunFrame(kStep, false);
        engine::Input::BeginFrame();
        engine::Input::FeedKey("Space", false);
        engine::Engine::RunFrame(kStep, false);
    };
    auto a = Event("A", Behaviour::ResumeAfter, 2);
    handler->AddDialogueEventToStack(a);
    // Far longer than the line takes to type, so time alone evidently does not bring A1.
    StepSeconds(20, kStep);
    EXPECT_EQ(played, (std::vector<std::string>{"A0"}));
    EXPECT_TRUE(handler->WaitingForPress());
    EXPECT_FALSE(display->PlayingMessage());

    // B cuts in while A0 waits; B's own lines wait too, then A picks its thread up again.
    auto b = Event("B", Behaviour::Skip, 1);
    // B starts without a press even though A0 is waiting for one. A0 still counts as cut, although
    // fully typed, and therefore comes again after the resume line.
    handler->AddDialogueEventToStack(b);
    StepSeconds(10, kStep);
    EXPECT_EQ(played, (std::vector<std::string>{"A0", "B0"}));
    // Each press gets ten seconds for the next line to type out. Ten presses are more than the
    // lines left need, so the limit just stops an endless wait.
    for (int presses = 0; presses < 10 && !handler->NoDialoguePlaying(); ++presses) {
        press();
        StepSeconds(10, kStep);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"A0", "B0", "R0", "A0", "A1"}));
    EXPECT_TRUE(handler->NoDialoguePlaying());

    // The press that finishes the typing is not also the one that lets the line go on.
    played.clear();
    auto c = Event("C", Behaviour::Skip, 2);
    handler->AddDialogueEventToStack(c);
    // Two frames in, C0 is still typing, so the first press can do no more than complete it.
    Step(2, kStep);
    ASSERT_TRUE(display->PlayingMessage());
    press();
    StepSeconds(5, kStep);
    EXPECT_FALSE(display->PlayingMessage());
    EXPECT_EQ(played, (std::vector<std::string>{"C0"}));
    // C0 now stands complete and waiting, so this second press brings C1.
    press();
    StepSeconds(5, kStep);
    EXPECT_EQ(played, (std::vector<std::string>{"C0", "C1"}));
}

TEST_F(DialogueHandlerTest, EachLineShownIsSignalledOnceAsShownInItsLanguage) {
    std::vector<ShownLine> shown;
    const int id = LineShown::Signal().AddListener([&](const ShownLine& line) { shown.push_back(line); });
    // The name is generated, so the expected text is built from whatever it turns out to be.
    const std::string name = BuddyNameGenerator::GetName();
    auto a = std::make_shared<DialogueEvent>();
    a->SetName("talk_hello");
    a->SetLines(Language::English, {"[e:Sad]Hi [w:0.2]#NAME#!", "bye"});
    a->SetLines(Language::Chinese, {"嗨", "[c:#ff0000]再见[c:]"});
    handler->AddDialogueEventToStack(a);
    Step(2, kStep);
    // Switched while the first line is typing: that line must still be reported as English, since
    // it is shown in English.
    manager->language = Language::Chinese;
    RunUntilQuiet();
    LineShown::Signal().RemoveListener(id);
    ASSERT_EQ(shown.size(), 2u);
    // Unlike the trace, the signal gives the text as the player reads it: the emotion, wait and
    // colour codes are gone and the name is filled in.
    EXPECT_EQ(shown[0].text, "Hi " + name + "!");
    EXPECT_EQ(shown[0].language, Language::English);
    EXPECT_EQ(shown[1].text, "再见");
    EXPECT_EQ(shown[1].language, Language::Chinese);
}
