#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BuddyStartFixture.h"
#include "LogCapture.h"
#include "bridge/ADManager.h"
#include "core/GameStatus.h"
#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

using engine::DataFolder;

namespace {

using DeathHandlerStartupTest = BuddyStartFixture;

// A key pressed in one frame and let go in the next.
void TapKey(const char* key) {
    engine::Input::BeginFrame();
    engine::Input::FeedKey(key, true);
    engine::Engine::RunFrame(1.0 / 60, false);
    engine::Input::BeginFrame();
    engine::Input::FeedKey(key, false);
    engine::Engine::RunFrame(1.0 / 60, false);
}

void MarkEntry() { engine::KeyValueStore::Instance().SetInt("Dead", 1); }
void MarkDataFile() { DataFolder::CreateEmpty("RuntimeInitialize.txt"); }
void MarkPersistentFile() { DataFolder::CreateEmpty("Player-prev (1).txt"); }
void Holiday(int value) { engine::KeyValueStore::Instance().SetInt("Holiday", value); }

} // namespace

TEST_F(DeathHandlerStartupTest, EachStartShowsWhatTheMarksSay) {
    struct Case {
        const char* what;
        std::function<void()> before;
        const char* shown; // the startup trace's "buddy"
    };
    const std::vector<Case> cases = {
        {"nothing marked", [] {}, "alive"},
        {"entry only", [] { MarkEntry(); }, "dead"},
        {"data file only", [] { MarkDataFile(); }, "dead"},
        {"persistent file only", [] { MarkPersistentFile(); }, "dead"},
        {"all three marks", [] { DeathHandler::MarkAsDead(); }, "dead"},
        {"holiday without a mark", [] { Holiday(1); }, "alive"},
        {"holiday with the entry", [] { MarkEntry(); Holiday(1); }, "dead-holiday"},
        {"holiday with a file", [] { MarkPersistentFile(); Holiday(1); }, "dead-holiday"},
        {"holiday entry other than 1", [] { MarkEntry(); Holiday(2); }, "dead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(DeathHandler::ClearDeathMarks());
        c.before();
        traced.clear();
        StartBuddyScene();

        const std::string shown = c.shown;
        const bool dead = shown != "alive";
        const bool holiday = shown == "dead-holiday";
        const auto startup = Lines("startup");
        ASSERT_EQ(startup.size(), 1u);
        EXPECT_TRUE(Has(startup[0], "\"buddy\":\"" + shown + "\"")) << startup[0];

        DeathHandler* handler = DeathHandler::Instance();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->Dead(), dead);
        EXPECT_EQ(DeathHandler::IsDead(), dead);
        EXPECT_EQ(Shown("Buddy"), !dead);
        EXPECT_EQ(Shown("Dead Buddy"), dead);
        EXPECT_EQ(Shown("Holiday"), holiday);
        // Hats come only from a promo code.
        EXPECT_FALSE(Shown("Buddy/Head/Hat"));
        EXPECT_FALSE(Shown("Dead Buddy/Head/Hat"));

        int rowboats = 0;
        for (const std::string& line : Lines("sound"))
            if (Has(line, "\"id\":\"rowboat\"")) {
                ++rowboats;
                EXPECT_TRUE(Has(line, "\"volume\":0.75")) << line;
            }
        EXPECT_EQ(rowboats, holiday ? 1 : 0);

        // Away on its trip, the buddy takes no codes: the promo code button is put away.
        bool promoHidden = false;
        for (const std::string& line : Lines("button"))
            promoHidden |= Has(line, "\"name\":\"Promo Code Button\",\"state\":\"hidden\"");
        EXPECT_EQ(promoHidden, holiday);
    }
}

TEST_F(DeathHandlerStartupTest, OnlyAnAliveStartActivatesTheFirstSequence) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked" : "not marked");
        engine::SceneManager::SetBuilder(nullptr);
        engine::SceneManager::LoadSceneNow("Test");
        ASSERT_TRUE(DeathHandler::ClearDeathMarks());
        if (marked) DeathHandler::MarkAsDead();
        // Both buddies start shown, so the choice has to hide one of them.
        engine::GameObject* alive = engine::GameObject::Create("Alive");
        engine::GameObject* dead = engine::GameObject::Create("Dead");
        engine::GameObject* story = engine::GameObject::Create("Story");
        story->SetActive(false);
        auto* handler = engine::GameObject::Create("Death Handler")->AddComponent<DeathHandler>();
        handler->aliveBuddy = alive;
        handler->deadBuddy = dead;
        handler->firstSequencer = story;
        Step();
        EXPECT_EQ(story->ActiveSelf(), !marked);
        EXPECT_EQ(alive->ActiveSelf(), !marked);
        EXPECT_EQ(dead->ActiveSelf(), marked);
    }
}

TEST_F(DeathHandlerStartupTest, ShowResetBtnFollowsTheMarks) {
    StartBuddyScene();
    engine::GameObject* button = engine::GameObject::Create("Reset Button");
    DeathHandler* handler = DeathHandler::Instance();
    handler->resetBtn = button;
    handler->ShowResetBtn();
    EXPECT_FALSE(button->ActiveSelf());
    MarkDataFile();
    handler->ShowResetBtn();
    EXPECT_TRUE(button->ActiveSelf());
}

TEST_F(DeathHandlerStartupTest, AddHatFlickersTheHatsOnAndLeavesThemOn) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "dead buddy" : "alive buddy");
        ASSERT_TRUE(DeathHandler::ClearDeathMarks());
        if (marked) DeathHandler::MarkAsDead();
        StartBuddyScene();
        engine::GameObject* alive = Find("Buddy/Head/Hat");
        engine::GameObject* dead = Find("Dead Buddy/Head/Hat");
        ASSERT_TRUE(alive && dead);

        traced.clear();
        DeathHandler::Instance()->AddHat();
        const double added = engine::Time::GameTime();
        std::vector<bool> seen;
        double remarked = -1; // when the hat remark started, after AddHat
        for (int i = 0; i < 60; ++i) {
            ASSERT_EQ(alive->ActiveSelf(), dead->ActiveSelf()) << "both hats go together";
            if (seen.empty() || seen.back() != alive->ActiveSelf()) seen.push_back(alive->ActiveSelf());
            Step();
            if (remarked < 0)
                for (const std::string& line : Lines("dialogue"))
                    if (Has(line, "\"hat_added\"")) remarked = engine::Time::GameTime() - added;
        }
        // The remark follows half a second later; a dead buddy says nothing.
        if (marked) {
            EXPECT_LT(remarked, 0) << "the dialogue handler refuses it while the buddy is dead";
        } else {
            EXPECT_GE(remarked, 0.5 - 1e-6);
            EXPECT_LT(remarked, 0.6);
        }
        // On, then off and on again four times, and it stays on.
        const std::vector<bool> expected = {true, false, true, false, true, false, true, false, true};
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(alive->ActiveSelf());
        EXPECT_EQ(Shown("Dead Buddy/Head/Hat"), marked);
        EXPECT_EQ(Shown("Buddy/Head/Hat"), !marked);
    }
}

TEST_F(DeathHandlerStartupTest, RebornVideoAsksTheHostAndItsCompletionClearsTheMarks) {
    DeathHandler::MarkAsDead();
    Holiday(1);
    StartBuddyScene();
    DeathHandler* handler = DeathHandler::Instance();

    // The dead screen says what the heart button does.
    EXPECT_TRUE(Shown("Dead Buddy/Reborn Hint"));
    EXPECT_FALSE(Shown("Dead Buddy/Reborn Done"));
    handler->ClearDeath();
    ASSERT_EQ(RebornRequests(), 1u);
    // Asking is not completing: the buddy stays dead until the video has been watched.
    EXPECT_TRUE(DeathHandler::DeathIsMarked());
    EXPECT_TRUE(Shown("Dead Buddy/Reborn Hint"));

    // The host's completion reaches the bridge, which runs the request's action; the screen then
    // says the buddy wakes at the next start.
    ADManager::Video_CallBack();
    EXPECT_FALSE(DeathHandler::DeathIsMarked());
    EXPECT_FALSE(Shown("Dead Buddy/Reborn Hint"));
    EXPECT_TRUE(Shown("Dead Buddy/Reborn Done"));
    EXPECT_FALSE(Store().HasKey("Holiday"));
    // The run goes on as it was: nothing is reloaded and this run's buddy stays dead.
    EXPECT_TRUE(handler->Dead());
    EXPECT_EQ(DeathHandler::Instance(), handler);
    Step();
    EXPECT_EQ(DeathHandler::Instance(), handler);

    StartBuddyScene();
    EXPECT_TRUE(Shown("Buddy"));
    EXPECT_FALSE(DeathHandler::Instance()->Dead());
}

// A mark the game cannot remove (a folder where its file was) keeps the buddy dead; the screen
// says the rebirth did not go through instead of promising a wake-up that will not come.
TEST_F(DeathHandlerStartupTest, ARebirthThatCannotRemoveAMarkSaysSoOnTheDeadScreen) {
    DeathHandler::MarkAsDead();
    std::filesystem::remove(DeathHandler::DataFilePath());
    std::filesystem::create_directory(DeathHandler::DataFilePath());
    std::filesystem::create_directory(DeathHandler::DataFilePath() / "inside");
    StartBuddyScene();
    EXPECT_FALSE(Shown("Dead Buddy/Reborn Failed"));

    DeathHandler::Instance()->ClearDeath();
    ADManager::Video_CallBack();

    EXPECT_TRUE(DeathHandler::DeathIsMarked());
    EXPECT_FALSE(Shown("Dead Buddy/Reborn Hint"));
    EXPECT_FALSE(Shown("Dead Buddy/Reborn Done"));
    EXPECT_TRUE(Shown("Dead Buddy/Reborn Failed"));
    std::filesystem::remove_all(DeathHandler::DataFilePath());
}

TEST_F(DeathHandlerStartupTest, QAsksForTheVideoAndReloadsWithoutWaitingForIt) {
    DeathHandler::MarkAsDead();
    StartBuddyScene();
    // A handle, not the address: the reloaded handler may well be made where the old one was.
    engine::Ref<DeathHandler> before(DeathHandler::Instance());
    ASSERT_TRUE(before);
    traced.clear();

    TapKey("Q");

    ASSERT_EQ(RebornRequests(), 1u) << "one press, one request";
    const auto scenes = Lines("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_TRUE(Has(scenes[0], "\"name\":\"Main\""));
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_NE(DeathHandler::Instance(), nullptr);
    // The video has not completed: the reloaded scene shows the dead buddy again.
    const auto startup = Lines("startup");
    ASSERT_EQ(startup.size(), 1u);
    EXPECT_TRUE(Has(startup[0], "\"buddy\":\"dead\""));
    EXPECT_TRUE(Shown("Dead Buddy"));

    // Holding Q asks nothing more.
    traced.clear();
    engine::Input::BeginFrame();
    engine::Input::FeedKey("Q", true);
    Step(3);
    EXPECT_TRUE(Lines("host").empty());
    engine::Input::Reset();
}

// A video asked for one death must not erase the next: on the dead screen Q asks and reloads, the
// video clears the marks; Q again reloads into a new life, whose buddy dies again; a late answer
// then must leave that death alone. A double click asks once, and a granted rebirth asks no more.
TEST_F(DeathHandlerStartupTest, ARebirthClearsOnlyTheDeathItWasAskedFor) {
    DeathHandler::MarkAsDead();
    StartBuddyScene();
    TapKey("Q");
    DeathHandler::Instance()->ClearDeath(); // the heart, a moment after Q
    EXPECT_EQ(RebornRequests(), 1u) << "one rebirth asked while its answer is awaited";
    ADManager::Video_CallBack();
    EXPECT_FALSE(DeathHandler::DeathIsMarked());
    EXPECT_TRUE(DeathHandler::RebirthGranted());

    traced.clear();
    TapKey("Q");
    EXPECT_EQ(RebornRequests(), 0u) << "granted: nothing more to ask";
    ASSERT_EQ(Lines("startup").size(), 1u);
    EXPECT_TRUE(Has(Lines("startup")[0], "\"buddy\":\"alive\""));
    DeathHandler::Instance()->ClearDeath();
    EXPECT_EQ(RebornRequests(), 0u);

    // The new life ends; whatever the host still sends does not bring it back.
    DeathHandler::MarkAsDead();
    ADManager::Video_CallBack();
    EXPECT_TRUE(DeathHandler::DeathIsMarked());
}

TEST_F(DeathHandlerStartupTest, AnAnswerForAnEarlierDeathIsIgnored) {
    DeathHandler::MarkAsDead();
    StartBuddyScene();
    DeathHandler::Instance()->ClearDeath();
    ASSERT_EQ(RebornRequests(), 1u);
    DeathHandler::MarkAsDead(); // a death after the one the video was asked for
    ADManager::Video_CallBack();
    EXPECT_TRUE(DeathHandler::DeathIsMarked());
    EXPECT_FALSE(DeathHandler::RebirthGranted());
    EXPECT_TRUE(Shown("Dead Buddy/Reborn Hint"));

    // Asked again, for this death, the answer counts.
    DeathHandler::Instance()->ClearDeath();
    ADManager::Video_CallBack();
    EXPECT_FALSE(DeathHandler::DeathIsMarked());
}

// Q is the dead screen's shortcut only: a living buddy, one that has just died in the story (not
// yet shown dead), or a text field taking the typing leave it a plain key.
TEST_F(DeathHandlerStartupTest, QDoesNothingUnlessTheDeadBuddyIsShownAndNothingTakesTheTyping) {
    const struct {
        const char* what;
        bool markedDead, diesInTheStory, typing;
        size_t requests;
    } cases[] = {
        {"living buddy", false, false, false, 0},
        {"died in the story", false, true, false, 0},
        {"dead, typing a code", true, false, true, 0},
        {"dead buddy shown", true, false, false, 1},
    };
    const int field = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.markedDead) DeathHandler::MarkAsDead();
        else DeathHandler::ClearDeathMarks();
        StartBuddyScene();
        if (c.diesInTheStory) DeathHandler::Instance()->SetDead(true);
        if (c.typing) engine::Input::TakeTyping(&field);
        traced.clear();
        TapKey("Q");
        EXPECT_EQ(RebornRequests(), c.requests);
        EXPECT_EQ(Lines("scene").size(), c.requests);
        engine::Input::Reset();
    }
}

TEST_F(DeathHandlerStartupTest, AReloadGivesBackAShrunkWindow) {
    DeathHandler::MarkAsDead();
    StartBuddyScene();
    engine::Window* window = engine::Window::Instance();
    window->Resize(300, 160);
    GameStatus::shrunkWindow = true;
    // Whatever was waiting to give the window back dies with the scene.
    bool restoredByScene = false;
    CustomCoroutine::WaitOnConditionThenExecute([] { return false; }, [&] { restoredByScene = true; });

    traced.clear();
    DeathHandler::Instance()->ClearDEAD();
    Step();
    EXPECT_EQ(Lines("scene").size(), 1u);
    EXPECT_FALSE(restoredByScene);
    EXPECT_EQ(window->Width(), 900);
    EXPECT_EQ(window->Height(), 480);
    EXPECT_FALSE(GameStatus::shrunkWindow);

    // A window that was never shrunk keeps its size.
    window->Resize(640, 360);
    DeathHandler::ReloadScene();
    Step();
    EXPECT_EQ(window->Width(), 640);
    EXPECT_EQ(window->Height(), 360);
}
