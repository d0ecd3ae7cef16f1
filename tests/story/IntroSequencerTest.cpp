#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../dialogue/DialogueFixture.h"
#include "buddy/DeathHandler.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "story/IntroSequencer.h"
#include "support/TempDataFolder.h"
#include "support/TraceListener.h"

namespace fs = std::filesystem;

namespace {

// The intro with two buttons, a greeting and a second event of two lines each, a fresh data
// folder and an inactive next object.
class IntroSequencerTest : public DialogueFixture {
protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        data = std::make_unique<TempDataFolder>();
        buttonEvents.clear();
        trace = std::make_unique<TraceListener>([this](std::string_view event, const std::string& line) {
            if (event != "button") return;
            nlohmann::json j = nlohmann::json::parse(line);
            buttonEvents.push_back(j["name"].get<std::string>() + " " + j["state"].get<std::string>() + " @" +
                                   std::to_string(engine::Time::GameTime()));
        });
        handler = engine::GameObject::Create("Dialogue Handler")->AddComponent<DialogueHandler>();
        handler->dialogueText = display;
        next = engine::GameObject::Create("Part One");
        next->SetActive(false);
        introObject = engine::GameObject::Create("Intro");
        introObject->SetActive(false); // as in the scene: the start-up choice switches it on
        intro = introObject->AddComponent<IntroSequencer>();
        intro->dialogueEvents = {Event("greeting"), Event("buttons")};
        intro->activateWhenComplete = next;
        for (const char* name : {"Feed", "Clear"})
            intro->initialButtons.push_back(engine::GameObject::Create(name)->AddComponent<UIButton>());
    }
    void TearDown() override {
        trace.reset();
        data.reset();
        DialogueFixture::TearDown();
    }

    static std::shared_ptr<DialogueEvent> Event(const std::string& name) {
        auto e = std::make_shared<DialogueEvent>();
        e->SetName(name);
        e->SetLines(Language::English, {name + " one", name + " two"});
        e->SetLines(Language::Chinese, {name + " 一", name + " 二"});
        return e;
    }

    // One frame in which a key (or the pointer button) goes down, then one in which it comes up.
    void PressAnyKey(bool pointer) {
        for (bool down : {true, false}) {
            engine::Input::BeginFrame();
            if (pointer) engine::Input::FeedPointerButton(down);
            else engine::Input::FeedKey("Space", down);
            engine::Engine::RunFrame(kStep, false);
        }
    }

    std::string Playing() const {
        auto e = handler->CurrentEvent();
        return e ? e->Name() : "";
    }
    // Steps until the named event is on top (or `seconds` pass); false when it never was.
    bool StepUntilPlaying(const std::string& name, double seconds = 20) {
        return StepUntil([&] { return Playing() == name; }, seconds, kStep) >= 0;
    }
    bool StepUntilQuiet(double seconds = 20) {
        return StepUntil([&] { return handler->NoDialoguePlaying(); }, seconds, kStep) >= 0;
    }
    int Shown() const {
        int n = 0;
        for (const std::string& e : buttonEvents) n += e.find(" shown") != std::string::npos;
        return n;
    }

    std::unique_ptr<TempDataFolder> data;
    std::unique_ptr<TraceListener> trace;
    DialogueHandler* handler = nullptr;
    engine::GameObject* next = nullptr;
    engine::GameObject* introObject = nullptr;
    IntroSequencer* intro = nullptr;
    std::vector<std::string> buttonEvents;
};

// A first press that is also a button's (Quit, pressed and released in one frame) starts a
// remark in the very frame the greeting would start: the remark is heard, then the greeting.
TEST_F(IntroSequencerTest, ARemarkStartedByTheFirstPressIsHeardBeforeTheGreeting) {
    introObject->SetActive(true);
    StepSeconds(IntroSequencer::FIRST_WAIT + 0.5, kStep);
    auto remark = std::make_shared<DialogueEvent>();
    remark->SetName("dodge");
    remark->SetLines(Language::English, {"not that one"});
    remark->SetLines(Language::Chinese, {"不是那个"});
    engine::Input::BeginFrame();
    engine::Input::FeedPointerButton(true);
    engine::Input::FeedPointerButton(false);
    handler->AddDialogueEventToStack(remark);
    engine::Engine::RunFrame(kStep, false);
    EXPECT_EQ(Playing(), "dodge");
    ASSERT_TRUE(StepUntilPlaying("greeting"));
    EXPECT_EQ(completed.size(), 1u); // the remark's line, typed to its end
}

TEST_F(IntroSequencerTest, FirstStartFromTheFirstPressToTheClearButton) {
    for (bool pointer : {false, true}) {
        SCOPED_TRACE(pointer ? "pointer press" : "key press");
        TearDown();
        SetUp();
        introObject->SetActive(true);
        Step(1, kStep);
        ASSERT_EQ(buttonEvents.size(), 2u);
        EXPECT_EQ(buttonEvents[0].substr(0, 11), "Feed hidden");
        EXPECT_EQ(buttonEvents[1].substr(0, 12), "Clear hidden");

        // Nothing happens until the player does something.
        StepSeconds(5, kStep);
        EXPECT_TRUE(handler->NoDialoguePlaying());
        PressAnyKey(pointer);
        EXPECT_EQ(Playing(), "greeting");

        // Closing the game while the greeting plays leaves nothing marked.
        while (Playing() == "greeting") {
            EXPECT_FALSE(DeathHandler::DeathIsMarked());
            Step(1, kStep);
        }
        Step(1, kStep); // the intro's wait sees the empty stack in the next routine slot
        // Marked as soon as it is over, while this run goes on with the buddy alive.
        EXPECT_TRUE(DeathHandler::DeathIsMarked());
        EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("Dead", 0), 1);
        EXPECT_TRUE(fs::exists(DeathHandler::DataFilePath()));
        EXPECT_TRUE(fs::exists(DeathHandler::PersistentDataFilePath()));
        EXPECT_FALSE(DeathHandler::IsDead());
        EXPECT_EQ(Playing(), "buttons");

        EXPECT_EQ(Shown(), 0);
        ASSERT_TRUE(StepUntilQuiet());
        StepSeconds(0.5, kStep);
        ASSERT_EQ(buttonEvents.size(), 4u);
        EXPECT_EQ(buttonEvents[2].substr(0, 10), "Feed shown");
        EXPECT_EQ(buttonEvents[3].substr(0, 11), "Clear shown");
        double feedAt = std::stod(buttonEvents[2].substr(buttonEvents[2].find('@') + 1));
        double clearAt = std::stod(buttonEvents[3].substr(buttonEvents[3].find('@') + 1));
        EXPECT_NEAR(clearAt - feedAt, IntroSequencer::SHOW_INTERVAL, kStep);

        // The intro waits for the clear button, then hands over.
        StepSeconds(5, kStep);
        EXPECT_FALSE(next->ActiveSelf());
        intro->OnClearFoodPressed();
        StepSeconds(Sequencer::HAND_OVER_PAUSE + 2 * kStep, kStep);
        EXPECT_TRUE(next->ActiveSelf());
    }
}

TEST_F(IntroSequencerTest, HoldsBeforeTheButtonsWhileTheWindowIsShrunk) {
    introObject->SetActive(true);
    StepSeconds(1.5, kStep);
    PressAnyKey(false);
    ASSERT_TRUE(StepUntilPlaying("buttons"));
    GameStatus::shrunkWindow = true;
    ASSERT_TRUE(StepUntilQuiet());
    StepSeconds(5, kStep);
    EXPECT_FALSE(IntroSequencer::CanProceed());
    EXPECT_EQ(Shown(), 0);
    GameStatus::shrunkWindow = false;
    StepSeconds(0.5, kStep);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(IntroSequencerTest, AClearPressBeforeTheLastStepLetsItPassAtOnce) {
    GameStatus::pressedClearFoodButton = true;
    introObject->SetActive(true);
    StepSeconds(1.5, kStep);
    PressAnyKey(false);
    std::optional<double> shownAt;
    double end = engine::Time::GameTime() + 30;
    while (!next->ActiveSelf() && engine::Time::GameTime() < end) {
        Step(1, kStep);
        if (!shownAt && Shown() == 2) shownAt = engine::Time::GameTime();
    }
    ASSERT_TRUE(shownAt);
    EXPECT_TRUE(next->ActiveSelf());
    EXPECT_LE(engine::Time::GameTime(), *shownAt + IntroSequencer::SHOW_INTERVAL + Sequencer::HAND_OVER_PAUSE + 3 * kStep);
}

// The death handler refuses dialogue once the buddy is dead; the intro does not stall on that.
TEST_F(IntroSequencerTest, RefusedEventsDoNotHoldTheIntro) {
    engine::GameObject::Create("Death")->AddComponent<DeathHandler>()->SetDead(true);
    introObject->SetActive(true);
    StepSeconds(1.5, kStep);
    PressAnyKey(true);
    StepSeconds(1, kStep);
    EXPECT_TRUE(handler->playedEvents.empty());
    EXPECT_TRUE(DeathHandler::DeathIsMarked());
    EXPECT_EQ(Shown(), 2);
}

} // namespace
