#include <gtest/gtest.h>

#include <memory>

#include "dialogue/DialogueEvent.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "interaction/MousePosChecker.h"
#include "story/PointerAwayRemarks.h"
#include "support/EngineFixture.h"

namespace {

// The cursor's object as the main scene has it: the checker times, the remarks beside it say.
class PointerAwayRemarksTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Window::Options options;
        options.headless = true;
        ASSERT_TRUE(engine::Window::Open(options));
        engine::GameObject* cursor = engine::GameObject::Create("Cursor");
        checker = cursor->AddComponent<MousePosChecker>();
        remarks = cursor->AddComponent<PointerAwayRemarks>();
        for (int i = 0; i < 3; ++i) remarks->dialogueEvents.push_back(std::make_shared<DialogueEvent>());
        engine::Input::FeedPointerPosition({100, 100});
        engine::Input::FeedPointerInWindow(true);
        Step();
    }
    void TearDown() override {
        engine::Window::Close();
        EngineFixture::TearDown();
    }
    void Absence(double seconds) {
        engine::Input::FeedPointerInWindow(true);
        Step();
        engine::Input::FeedPointerInWindow(false);
        StepSeconds(seconds);
    }

    MousePosChecker* checker = nullptr;
    PointerAwayRemarks* remarks = nullptr;
};

// A list set in code may hold an empty entry or run short: that absence's remark is refused
// like any refused event (it counts as said), and nothing reads past the list.
TEST_F(PointerAwayRemarksTest, EachLongAbsenceSaysTheNextRemarkAnEmptyOneCountsAndTheListEnds) {
    remarks->dialogueEvents[1] = nullptr;
    for (int absence = 0; absence < 3; ++absence) {
        Absence(7.2);
        EXPECT_EQ(checker->dialogueEventIndex, absence + 1);
        EXPECT_TRUE(checker->playedDialogueOutOfWindow);
    }
    Absence(9.2);
    EXPECT_EQ(checker->dialogueEventIndex, 3);
    EXPECT_FALSE(checker->playedDialogueOutOfWindow);
}

TEST_F(PointerAwayRemarksTest, RemarksThatAreGoneSayNothing) {
    engine::Object::Destroy(remarks);
    Step();
    Absence(7.2);
    EXPECT_EQ(checker->dialogueEventIndex, 0);
}

} // namespace
