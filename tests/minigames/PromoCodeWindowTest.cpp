#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "buddy/DeathHandler.h"
#include "engine/scene/TypeBuilder.h"
#include "minigames/MinigameLinks.h"
#include "presentation/ScreenEffectsController.h"

using engine::GameObject;
using Outcome = PromoCodeWindow::Outcome;

namespace {

TEST(PromoCodeTable, EachCodeAndItsConditions) {
    using C = PromoCodeWindow::Conditions;
    const C none;
    const C holiday{.canUseHolidayCode = true};
    const C deadEarly{.dead = true, .clockHours = 47};
    const C deadLate{.dead = true, .clockHours = 48};
    const C battle{.isRPG = true};
    const struct {
        const char* code;
        C conditions;
        Outcome outcome;
    } cases[] = {
        {"crownpal", none, Outcome::Hat},
        {"CrOwNpAl", none, Outcome::Hat},
        {"GADGET.CMD", none, Outcome::Gadget},
        {"kitten", none, Outcome::Kitten},
        {"SEAWARD", holiday, Outcome::Holiday},
        {"seaward", {.canUseHolidayCode = true, .dead = true}, Outcome::Holiday}, // the story's flag first
        {"seaward", deadEarly, Outcome::DeadHoliday},
        {"seaward", deadLate, Outcome::Nothing},
        {"seaward", none, Outcome::Nothing},
        {"DAGGERPALS", battle, Outcome::Sword},
        {"daggerpals", none, Outcome::Fail},
        {"muffinpals", none, Outcome::Bagel},
        {"PRETZELPALS", none, Outcome::Burger},
        // Whole strings only.
        {"crownpals", none, Outcome::Fail},
        {"crown", none, Outcome::Fail},
        {"crownpal ", none, Outcome::Fail},
        {"", none, Outcome::Fail},
        {"gadget", none, Outcome::Fail},
    };
    for (const auto& c : cases) EXPECT_EQ(PromoCodeWindow::Match(c.code, c.conditions), c.outcome) << c.code;
}

class PromoCodeWindowTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        effects = GameObject::Create("Screen Effects")->AddComponent<ScreenEffectsController>();
        promo->maxInputLength = 8;
    }

    void Open() {
        promo->OnPromoCodePressed();
        Step();
    }
    // Types as the platform reports it: one character a frame.
    void Type(const std::string& text) {
        for (char c : text) Frame(std::string(1, c));
    }
    // Return as a desktop reports it: the key, and a carriage return in the frame's text.
    void PressReturn() { Frame("\r", {"Return"}); }

    std::vector<std::string> SoundsSince(size_t from) const { return {sounds.begin() + long(from), sounds.end()}; }
    // The label without its caret (lit or not), which always ends it.
    std::string Shown() const {
        std::string text = promo->inputText->Text();
        return text.substr(0, text.size() - 1);
    }

    ScreenEffectsController* effects = nullptr;
};

TEST_F(PromoCodeWindowTest, TypedCodeShowsInUpperCaseAndReturnRewardsIt) {
    Open();
    EXPECT_TRUE(promo->Active());
    EXPECT_TRUE(promo->buttons->ActiveSelf());
    Type("cRoWnPaL");
    EXPECT_EQ(promo->input, "CROWNPAL");
    EXPECT_EQ(Shown(), "CROWNPAL");
    EXPECT_EQ(Count("button_press_chunk"), 8);
    const size_t before = sounds.size();
    PressReturn();
    EXPECT_FALSE(promo->Active());
    EXPECT_EQ(SoundsSince(before), std::vector<std::string>{"promo_success"});
    EXPECT_EQ(promo->input, "CROWNPAL"); // not cleared by the evaluation
}

TEST_F(PromoCodeWindowTest, AtTheLimitACharacterIsIgnoredWithoutSoundOrShake) {
    Open();
    Type("KITTENSS");
    StepSeconds(0.5); // the typing shakes have settled
    ASSERT_NEAR(effects->effectIntensities[ScreenEffect::RenderCanvasShake], 0, 1e-5);
    const size_t before = sounds.size();
    Type("X");
    EXPECT_EQ(promo->input, "KITTENSS");
    EXPECT_TRUE(SoundsSince(before).empty());
    EXPECT_NEAR(effects->effectIntensities[ScreenEffect::RenderCanvasShake], 0, 1e-5);
    // Below the limit a character shakes the picture a little.
    Frame("", {"Backspace"});
    Type("X");
    EXPECT_GT(effects->effectIntensities[ScreenEffect::RenderCanvasShake], 0);
}

TEST_F(PromoCodeWindowTest, BackspaceErasesOneCharacterAndNothingOnAnEmptyCode) {
    Open();
    Frame("", {"Backspace"});
    Frame("\b");
    EXPECT_EQ(Count("button_press"), 0);
    Type("AB");
    Frame("", {"Backspace"}); // the key, as a desktop reports it
    EXPECT_EQ(promo->input, "A");
    Frame("\b", {"Backspace"}); // both in one frame erase once
    EXPECT_EQ(promo->input, "");
    EXPECT_EQ(Count("button_press"), 2);
    // Quick presses that all land in one frame erase one character each.
    Type("KITTEN");
    engine::Input::BeginFrame();
    for (int i = 0; i < 4; ++i) {
        engine::Input::FeedKey("Backspace", true);
        engine::Input::FeedKey("Backspace", false);
    }
    engine::Engine::RunFrame(kDt, false);
    EXPECT_EQ(promo->input, "KI");
    Frame("TT\bTEN"); // a frame's text is taken in order
    EXPECT_EQ(promo->input, "KITTEN");
    EXPECT_EQ(Shown(), "KITTEN");
}

TEST_F(PromoCodeWindowTest, OnlyPrintableCharactersAreKept) {
    Open();
    Frame("a\tb\nc\r\x7f");
    EXPECT_EQ(promo->input, "ABC");
    Frame("ü"); // beyond ASCII too it is upper-cased, and counts as one character
    EXPECT_EQ(promo->input, "ABCÜ");
    Frame("ßж😀"); // no one-letter upper case, Cyrillic, an astral character (two units)
    EXPECT_EQ(promo->input, "ABCÜßЖ😀");
}

TEST_F(PromoCodeWindowTest, EscapeClosesWithoutTryingTheCode) {
    Open();
    Type("kitten");
    const size_t before = sounds.size();
    Frame("\x1b", {"Escape"});
    EXPECT_FALSE(promo->Active());
    EXPECT_EQ(SoundsSince(before), std::vector<std::string>{});
    EXPECT_EQ(promo->input, "KITTEN");
}

// While the window is open the typing is its own (a "q" is a letter there, no shortcut).
TEST_F(PromoCodeWindowTest, TheOpenWindowTakesTheTypingUntilItCloses) {
    EXPECT_FALSE(engine::Input::TypingTaken());
    Open();
    EXPECT_TRUE(engine::Input::TypingTaken());
    PressReturn();
    EXPECT_TRUE(engine::Input::TypingTaken()) << "the Return that sent the code is the field's to the frame's end";
    Step();
    EXPECT_FALSE(engine::Input::TypingTaken());
    Open();
    promo->window->SetActive(false); // closed by someone else
    Step();
    EXPECT_FALSE(engine::Input::TypingTaken());
}

TEST_F(PromoCodeWindowTest, TheCaretBlinksAtTheEndOfTheCode) {
    Open();
    Type("ab");
    std::string seen;
    for (int frame = 0; frame < 70; ++frame) {
        Step();
        const std::string text = promo->inputText->Text();
        ASSERT_EQ(text.substr(0, 2), "AB");
        seen += text.substr(2);
    }
    EXPECT_NE(seen.find(PromoCodeWindow::CARET), std::string::npos);
    EXPECT_NE(seen.find(' '), std::string::npos);
}

TEST_F(PromoCodeWindowTest, ReopenedWindowShowsTheCodeAndReturnEvaluatesItAgain) {
    Open();
    Type("kitten");
    PressReturn();
    ASSERT_FALSE(promo->Active());
    Type("zz"); // the closed window takes nothing
    EXPECT_EQ(promo->input, "KITTEN");
    Open();
    EXPECT_EQ(Shown(), "KITTEN");
    PressReturn();
    EXPECT_EQ(Count("promo_success"), 2);
    EXPECT_EQ(promo->input, "KITTEN");
}

// An unknown code is said on screen as well as heard: for a while, or until the window opens.
TEST_F(PromoCodeWindowTest, AnUnknownCodeShowsANoticeForAWhile) {
    GameObject* notice = GameObject::Create("Fail Notice");
    notice->SetActive(false);
    promo->failNotice = notice;
    Open();
    Type("kitten");
    PressReturn();
    EXPECT_FALSE(notice->ActiveSelf()); // a known code says nothing

    Open();
    Frame("", {"Backspace"});
    PressReturn();
    EXPECT_TRUE(notice->ActiveSelf());
    EXPECT_FALSE(promo->Active());
    StepSeconds(PromoCodeWindow::FAIL_NOTICE_SECONDS - 0.2);
    EXPECT_TRUE(notice->ActiveSelf());
    StepSeconds(0.4);
    EXPECT_FALSE(notice->ActiveSelf());

    PressReturn(); // the window is closed: nothing is sent
    Open();
    PressReturn();
    ASSERT_TRUE(notice->ActiveSelf());
    Open();
    EXPECT_FALSE(notice->ActiveSelf());
}

TEST_F(PromoCodeWindowTest, EachCodeSoundsAndRewardsAsItShould) {
    const struct {
        const char* code;
        const char* sound; // nullptr: silence
    } cases[] = {
        {"gadget.cmd", "broken_hum"}, {"kitten", "promo_success"},  {"muffinpals", "promo_success"},
        {"pretzelpals", "promo_success"}, {"crownpal", "promo_success"}, {"seaward", nullptr},
        {"daggerpals", "promo_fail"},     {"hello", "promo_fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        promo->input = c.code;
        const size_t before = sounds.size();
        promo->EvaluateInput();
        Step();
        EXPECT_EQ(SoundsSince(before), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    }
    EXPECT_FALSE(GameStatus::usedHolidayCode);
}

TEST_F(PromoCodeWindowTest, HolidayCodeOnceTheStoryAllowsIt) {
    GameStatus::canUseHolidayCode = true;
    promo->input = "seaward";
    promo->EvaluateInput();
    Step();
    EXPECT_TRUE(GameStatus::usedHolidayCode);
    EXPECT_EQ(Count("promo_success"), 1);
}

TEST_F(PromoCodeWindowTest, SwordCodeDuringTheBattleCountsOnceAndSoundsTwice) {
    battleObject->SetActive(true);
    Step();
    promo->input = "DAGGERPALS";
    promo->EvaluateInput();
    promo->EvaluateInput();
    Step();
    EXPECT_EQ(player->attackPower, 15);
    EXPECT_EQ(Count("promo_success"), 2);
}

TEST_F(PromoCodeWindowTest, AfterALostBattleTheHolidayCodeIsTypedIn) {
    player->health = 1;
    battle->Tier(1)[0]->attackPower = 5;
    battleObject->SetActive(true);
    Step();
    promo->input = "KITTEN";
    ASSERT_GE(StepUntil([&] { return !battleObject->ActiveSelf(); }, 10), 0); // Exit has put the battle away
    RPGManager::ResetForTests();             // and nothing remembers it but the scene
    Open();
    EXPECT_EQ(promo->input, "SEAWARD");
    EXPECT_EQ(Shown(), std::string("<color=") + PromoCodeWindow::SELECTION_COLOR + ">SEAWARD</color>");
    GameStatus::canUseHolidayCode = true;
    PressReturn();
    Step();
    EXPECT_TRUE(GameStatus::usedHolidayCode);
    EXPECT_EQ(Count("promo_success"), 1);
}

TEST_F(PromoCodeWindowTest, DeadBuddyGetsTheHolidayCodeTypedInAndItWorksWithinTheHours) {
    auto* death = GameObject::Create("Death")->AddComponent<DeathHandler>();
    death->SetDead(true);
    promo->input = "KITTEN";
    Open();
    EXPECT_EQ(promo->input, "SEAWARD");
    EXPECT_EQ(PromoCodeWindow::CurrentConditions().clockHours, 0);
    PressReturn();
    Step();
    EXPECT_EQ(Count("promo_success"), 1);
}

// The code the window fills in is selected: the first character typed replaces it, a Backspace
// clears it; after that, typing goes on at the end as usual.
TEST_F(PromoCodeWindowTest, AFilledInCodeIsReplacedByTypingOrClearedByBackspace) {
    GameObject::Create("Death")->AddComponent<DeathHandler>()->SetDead(true);
    Open();
    Type("ki");
    EXPECT_EQ(promo->input, "KI");
    EXPECT_EQ(Shown(), "KI");
    Open();
    EXPECT_EQ(promo->input, "SEAWARD");
    Frame("", {"Backspace"});
    EXPECT_EQ(promo->input, "");
    Type("x");
    Frame("", {"Backspace"});
    EXPECT_EQ(promo->input, "");
}

TEST_F(PromoCodeWindowTest, AnUnstartedBattleLeavesTheCodeAlone) {
    promo->input = "KITTEN";
    Open();
    EXPECT_EQ(promo->input, "KITTEN");
}

} // namespace
