/*
 * Presses the quit button by calling OnQuitPressed directly, steps headless frames, and checks
 * what the player would notice: the button's place, the remark playing, the window's size and
 * whether the engine was asked to quit. Each press raises evadeQuitProgress, so a test can set
 * that field to begin at a later stage. Window sizes arrive through a trace listener that fills
 * windows, while the shrunk state is read from the process-wide GameStatus::shrunkWindow. Pointer
 * positions are fed by hand, because a pointer over the small window is what brings the large one
 * back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../dialogue/DialogueFixture.h"
#include "LogCapture.h"
#include "buddy/DeathHandler.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "story/QuitButtonHandler.h"
#include "story/ShrunkWindow.h"

namespace {

using engine::Vec2;

// A quit button at (1, 0.5), its marker at (-1, -0.5), four one-line remarks and a window.
class QuitButtonHandlerTest : public DialogueFixture {
protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        ASSERT_TRUE(OpenHeadlessWindow(960, 540));
        windows.clear();
        // Added after the window is opened, so the list holds only changes made during the test.
        // Each one is kept as text such as "300x160".
        traceId = engine::Trace::AddListener([this](std::string_view event, const std::string& line) {
            if (event == "window") {
                nlohmann::json j = nlohmann::json::parse(line);
                windows.push_back(std::to_string(j["width"].get<int>()) + "x" + std::to_string(j["height"].get<int>()));
            }
        });
        BuildScene();
        // The pointer rests inside the window unless a test moves it.
        engine::Input::FeedPointerInWindow(true);
        engine::Input::FeedPointerPosition({100, 100});
        // One frame lets the new components start. The first test then expects originalButtonPos
        // to hold (1, 0.5), which BuildScene never sets on the handler.
        Step(1, kStep);
    }
    void TearDown() override {
        // The listener captures this, so it must be removed before the fixture is destroyed.
        engine::Trace::RemoveListener(traceId);
        DialogueFixture::TearDown();
        engine::Window::Close();
    }

    void BuildScene() {
        handler = engine::GameObject::Create("Dialogue Handler")->AddComponent<DialogueHandler>();
        handler->dialogueText = display;
        engine::GameObject* buttonObject = engine::GameObject::Create("Quit Button");
        buttonObject->GetTransform().SetPosition({1, 0.5f});
        buttonObject->AddComponent<engine::BoxCollider2D>();
        button = buttonObject->AddComponent<UIButton>();
        engine::GameObject* marker = engine::GameObject::Create("Marker");
        marker->GetTransform().SetPosition({-1, -0.5f});
        quit = engine::GameObject::Create("Quit Handling")->AddComponent<QuitButtonHandler>();
        quit->quitButton = button;
        quit->alternateButtonPosMarker = marker;
        // The order matters, as entries are played by index: presses one to three use entries 0 to
        // 2. Entry 3, "restore", belongs to the pointer's return and not to the fourth press.
        for (const char* name : {"dodge", "back", "shrink", "restore"}) quit->dialogueEvents.push_back(Remark(name));
    }

    static std::shared_ptr<DialogueEvent> Remark(const std::string& name) {
        auto e = std::make_shared<DialogueEvent>();
        e->SetName(name);
        e->SetLines(Language::English, {name + "!"});
        e->SetLines(Language::Chinese, {name + "！"});
        return e;
    }

    std::string Current() const {
        auto e = handler->CurrentEvent();
        return e ? e->Name() : "";
    }
    Vec2 ButtonPos() const { return button->transform().Position(); }

    DialogueHandler* handler = nullptr;
    UIButton* button = nullptr;
    QuitButtonHandler* quit = nullptr;
    std::vector<std::string> windows;
    int traceId = 0;
};

TEST_F(QuitButtonHandlerTest, ThreePressesDodgeAndTheFourthQuits) {
    EXPECT_EQ(quit->originalButtonPos, Vec2(1, 0.5f));
    struct Press {
        const char* remark;    // the remark playing just after the press settled
        Vec2 position;         // where the button ends up
        const char* window;    // the window's size once the press has settled, "" when unchanged
        bool quits;
    } presses[] = {
        {"dodge", {-1, -0.5f}, "", false},
        {"back", {1, 0.5f}, "", false},
        {"shrink", {1, 0.5f}, "300x160", false},
        {"", {1, 0.5f}, "", true},
    };
    for (int i = 0; i < 4; ++i) {
        const Press& p = presses[i];
        SCOPED_TRACE(i);
        windows.clear();
        // (700, 400) lies outside 300x160, so the window stays small until the pointer is moved
        // back below.
        if (i == 2) engine::Input::FeedPointerPosition({700, 400}); // out of the small window
        quit->OnQuitPressed();
        EXPECT_EQ(quit->evadeQuitProgress, i + 1);
        EXPECT_EQ(engine::Engine::QuitRequested(), p.quits);
        if (p.quits) break;
        EXPECT_FALSE(button->CollisionEnabled()); // not pickable while it moves or the window shrinks
        // 0.3 s outlasts the 0.2 s move, so the button has arrived and can be picked again.
        StepSeconds(0.3, kStep);
        EXPECT_EQ(Current(), p.remark);
        EXPECT_NEAR(ButtonPos().x, p.position.x, 1e-5);
        EXPECT_NEAR(ButtonPos().y, p.position.y, 1e-5);
        EXPECT_TRUE(button->CollisionEnabled());
        EXPECT_EQ(windows, p.window[0] ? std::vector<std::string>{p.window} : std::vector<std::string>{});
        EXPECT_EQ(GameStatus::shrunkWindow, i == 2);
        if (i == 2) {
            // Away for a while: still small. Back over the window: restored, with the last remark.
            StepSeconds(2, kStep);
            EXPECT_EQ(windows, std::vector<std::string>{"300x160"});
            // (150, 80) is inside 300x160, and a single frame is enough to restore. The size that
            // comes back is 900x480, not the 960x540 the fixture opened.
            engine::Input::FeedPointerPosition({150, 80});
            Step(1, kStep);
            EXPECT_EQ(windows, (std::vector<std::string>{"300x160", "900x480"}));
            EXPECT_FALSE(GameStatus::shrunkWindow);
            EXPECT_EQ(Current(), "restore");
            StepSeconds(3, kStep);
        }
    }
}

TEST_F(QuitButtonHandlerTest, TheMoveEasesInAndOutAndTheReturnIgnoresWhereItStarted) {
    // The first press moves from (1, 0.5) to (-1, -0.5), so half the way is (0, 0). The tolerances
    // of 0.08 and 0.04 are 4% of the 2 and 1 units travelled, and the finer time step keeps the
    // sample close to the middle.
    quit->OnQuitPressed();
    // Halfway through the 0.2 s move the ease in-out curve is at one half.
    StepSeconds(0.1, kStep / 3);
    Vec2 half = ButtonPos();
    EXPECT_NEAR(half.x, 0, 0.08);
    EXPECT_NEAR(half.y, 0, 0.04);
    StepSeconds(0.2, kStep);
    // Changed between the two presses to show that the second move reads its target from this
    // field when pressed, not from where the first move began.
    quit->originalButtonPos = {0.5f, 0.25f};
    quit->OnQuitPressed();
    StepSeconds(0.3, kStep);
    EXPECT_NEAR(ButtonPos().x, 0.5f, 1e-5);
    EXPECT_NEAR(ButtonPos().y, 0.25f, 1e-5);
}

TEST_F(QuitButtonHandlerTest, ADeadBuddyOrAFinishedTripQuitsAtTheFirstPress) {
    struct Case {
        bool dead;
        bool holiday;
        int progress;
    } cases[] = {{true, false, 0}, {false, true, 0}, {false, true, 1}, {false, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dead " << c.dead << " holiday " << c.holiday << " progress " << c.progress);
        // Each case needs a fresh start, since a quit request from the one before would satisfy
        // the check. Tearing down first keeps the calls paired with the SetUp and TearDown that
        // the test framework makes itself.
        TearDown();
        SetUp();
        if (c.dead) engine::GameObject::Create("Death")->AddComponent<DeathHandler>()->SetDead(true);
        // Set after SetUp, so that the fresh start cannot clear it.
        GameStatus::didHoliday = c.holiday;
        quit->evadeQuitProgress = c.progress;
        quit->OnQuitPressed();
        EXPECT_TRUE(engine::Engine::QuitRequested());
        EXPECT_EQ(quit->evadeQuitProgress, c.progress);
        EXPECT_TRUE(windows.empty());
        EXPECT_EQ(ButtonPos(), Vec2(1, 0.5f));
    }
}

TEST_F(QuitButtonHandlerTest, APointerAlreadyBackRestoresRightAfterTheShrinkRemark) {
    // Starting at 2 makes the next press the shrinking one. The pointer still rests at (100, 100),
    // which is inside 300x160, so the restore needs no pointer movement.
    quit->evadeQuitProgress = 2;
    quit->OnQuitPressed();
    std::string spokeWhenShrunk;
    // Stops at the second size change. The limit on game time keeps a missing restore from looping
    // forever.
    while (windows.size() < 2 && engine::Time::GameTime() < 5) {
        Step(1, kStep);
        // Overwritten in each frame that has seen only the shrink, so it ends with what was
        // playing just before the restore.
        if (windows.size() == 1) spokeWhenShrunk = Current();
    }
    ASSERT_EQ(windows, (std::vector<std::string>{"300x160", "900x480"}));
    // Both remarks went to the handler in the same frame: the restore remark interrupts.
    EXPECT_EQ(spokeWhenShrunk, "");
    EXPECT_EQ(Current(), "restore");
    ASSERT_EQ(handler->playedEvents.size(), 2u);
    EXPECT_EQ(handler->playedEvents[0]->Name(), "shrink");
}

TEST_F(QuitButtonHandlerTest, AFourthPressWhileShrunkQuits) {
    engine::Input::FeedPointerPosition({700, 400});
    quit->evadeQuitProgress = 2;
    quit->OnQuitPressed();
    StepSeconds(0.5, kStep);
    ASSERT_TRUE(GameStatus::shrunkWindow);
    quit->OnQuitPressed();
    EXPECT_TRUE(engine::Engine::QuitRequested());
}

// The scene that shrank the window goes away (the Q key's reload, say) while the window is small,
// before and after the shrink remark: the window comes back and the flag is cleared anyway, and
// nothing is said for the dead scene.
TEST_F(QuitButtonHandlerTest, AReloadWhileShrunkRestoresTheWindow) {
    // The flag must already be set after 0.05 s, so both reloads happen with the window small.
    for (double reloadAfter : {0.05, 1.0}) {
        SCOPED_TRACE(reloadAfter);
        TearDown();
        SetUp();
        engine::Input::FeedPointerPosition({700, 400});
        quit->evadeQuitProgress = 2;
        quit->OnQuitPressed();
        StepSeconds(reloadAfter, kStep);
        ASSERT_TRUE(GameStatus::shrunkWindow);
        // From here on the test checks only static state and the recorded sizes, as quit, button
        // and handler point into the scene being replaced.
        engine::SceneManager::ReloadActiveScene();
        Step(2, kStep);
        EXPECT_EQ(windows, (std::vector<std::string>{"300x160", "900x480"}));
        EXPECT_FALSE(GameStatus::shrunkWindow);
        EXPECT_FALSE(ShrunkWindow::Pending());
        // The pointer coming back later changes nothing more.
        engine::Input::FeedPointerPosition({150, 80});
        StepSeconds(1, kStep);
        EXPECT_EQ(windows.size(), 2u);
    }
}

TEST_F(QuitButtonHandlerTest, AShortRemarkListIsARefusedRemarkNotACrash) {
    LogCapture log;
    // Only entry 0 is left: the first press still has its remark, the second asks for entry 1.
    quit->dialogueEvents.resize(1);
    quit->OnQuitPressed();
    StepSeconds(0.5, kStep);
    quit->OnQuitPressed(); // remark 1 is missing
    Step(1, kStep);
    // The press counts even though its remark was refused.
    EXPECT_EQ(quit->evadeQuitProgress, 2);
    EXPECT_TRUE(log.AnyErrorContains("no dialogue event 1"));
    EXPECT_NE(Current(), "back");
}

} // namespace
