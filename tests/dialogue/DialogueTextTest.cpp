/*
 * Tests how a dialogue line with bracketed codes is typed letter by letter, how it is skipped,
 * cleared or kept up for reading, and where its letters stand. Most tests hand a line over through
 * Play, step frames, then compare what the fixture recorded: letters with their frame and index,
 * emotions and completed lines. Indexes are positions in the line with its codes still in it,
 * whereas VisibleText and the spawned letters leave the codes out. The records grow through a
 * test, so the loops over cases clear the ones they count. The skip tests feed input by hand:
 * BeginFrame, then the press, then one engine frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "DialogueFixture.h"
#include "LogCapture.h"
#include "core/BuddyNameGenerator.h"
#include "core/GameStatus.h"
#include "core/Utf16.h"
#include "dialogue/DialogueSkipInput.h"
#include "engine/input/Input.h"
#include "settings/Settings.h"

namespace {

class DialogueTextTest : public DialogueFixture {
protected:
    // Frames between consecutive typed characters.
    std::vector<uint64_t> Gaps() const {
        // A line with one letter or none gives no gaps, since the loop starts at the second
        // letter.
        std::vector<uint64_t> gaps;
        for (size_t i = 1; i < typed.size(); ++i) gaps.push_back(typed[i].frame - typed[i - 1].frame);
        return gaps;
    }
    void Play(const std::string& line) {
        // One frame runs before the line is handed over, so what the test has just set up gets a
        // frame first. No frame follows, so checks right after Play see the state PlayMessage
        // itself left.
        Step(1, kStep);
        display->PlayMessage(line);
    }
};

} // namespace

TEST_F(DialogueTextTest, TypesWithTheDelayAndPausesAtWaitCodes) {
    Play("Hi [w:1]you");
    ASSERT_TRUE(RunUntilIdle());
    // H and i are at 0 and 1, the blank at 2 and [w:1] at 3 to 7, so y is at 8. Neither the blank
    // nor the code is reported as a typed letter.
    EXPECT_EQ(Indexes(), (std::vector<int32_t>{0, 1, 8, 9, 10}));
    const uint64_t c = Frames(0.075);
    // H, i; the blank costs a delay of its own before the pause; then y, o, u.
    EXPECT_EQ(Gaps(), (std::vector<uint64_t>{c, c + c + Frames(1), c, c}));
    ASSERT_EQ(completed.size(), 1u);
    // The line completes one typing delay after its last letter, not in the same frame.
    EXPECT_EQ(completed[0] - typed.back().frame, c);
    EXPECT_EQ(lastMessage, u"Hi [w:1]you");
    EXPECT_EQ(display->VisibleText(), u"Hi you");
    EXPECT_TRUE(display->EndOfVisibleCharacters());
    // Six characters are visible, but the blank is not counted among the letters shown.
    EXPECT_EQ(Shown(), 5);
}

// The number in the code is in hundredths of a second: 15 gives 0.15 s. 1000 would be 10 s and is
// cut to 2 s, and 0.5 would be 0.005 s and is raised to 0.01 s.
TEST_F(DialogueTextTest, TypingDelayCodesAreHeldBetweenLimits) {
    struct Case {
        const char* line;
        double secondsPerCharacter;
    } cases[] = {
        {"[t:0]abc", 0.075},  // 0 restores the default
        {"[t:x]abc", 0.075},  // so does an unreadable value
        {"[t:15]abc", 0.15},
        {"[t:1000]abc", 2.0}, // held to 2 s
        {"[t:0.5]abc", 0.01}, // held to 0.01 s: one a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this the gaps would also span from the last letter of one case to the first of
        // the next.
        typed.clear();
        Play(c.line);
        ASSERT_TRUE(RunUntilIdle());
        // Three letters leave two gaps. The round brackets matter: they make two elements of the
        // same value, where braces would list 2 and the frame count as the elements.
        EXPECT_EQ(Gaps(), (std::vector<uint64_t>(2, Frames(c.secondsPerCharacter))));
    }
}

// [t:1] asks for a letter every 0.01 s, so a frame of 0.3 s covers thirty delays. The delays that
// passed must not be caught up by typing several letters at once.
TEST_F(DialogueTextTest, NeverMoreThanOneCharacterAFrameEvenWithLongFrames) {
    for (double dt : {0.3, 0.01}) {
        SCOPED_TRACE(dt);
        typed.clear();
        Step(1, dt);
        display->PlayMessage(std::string("[t:1]a long-ish line, typed"));
        // The time limit is scaled by dt, so both rounds get five hundred frames.
        ASSERT_GE(StepUntil([&] { return !display->PlayingMessage(); }, 500 * dt, dt), 0);
        std::set<uint64_t> frames;
        for (const Typed& t : typed) frames.insert(t.frame);
        // The set drops repeated frames, so equal sizes mean that no two letters shared one.
        EXPECT_EQ(frames.size(), typed.size());
        // 1 + 8 + 5 + 5 letters: the hyphen and the comma count, the three blanks do not.
        EXPECT_EQ(typed.size(), 19u);
    }
}

TEST_F(DialogueTextTest, EveryLineStartsNeutralAndCodesRaiseTheirEvents) {
    std::vector<float> shakes;
    std::vector<std::string> animations;
    int forced = 0;
    display->Shake.AddListener([&](float amount) { shakes.push_back(amount); });
    display->Animation.AddListener([&](const std::string& name) { animations.push_back(name); });
    display->ForceEndLine.AddListener([&] { ++forced; });
    Play("[e:Sad]a[shake:0.5]b[anim:wave][p:0.2]c[e:4][end]");
    // Only the first letter is out at this point, and the pitch code stands behind the second, so
    // it has not acted yet.
    EXPECT_FLOAT_EQ(display->VoicePitchAdjust(), 0);
    ASSERT_TRUE(RunUntilIdle());
    // Neutral comes from the start of the line, Sad from a code with a name and Sleeping from the
    // code with the number 4: both spellings are accepted.
    EXPECT_EQ(emotions, (std::vector<Emotion>{Emotion::Neutral, Emotion::Sad, Emotion::Sleeping}));
    EXPECT_EQ(shakes, (std::vector<float>{0.5f}));
    EXPECT_EQ(animations, (std::vector<std::string>{"wave"}));
    EXPECT_EQ(forced, 1);
    EXPECT_FLOAT_EQ(display->VoicePitchAdjust(), 0.2f);

    // No frame is stepped after this call, so the return to neutral has to happen inside
    // PlayMessage.
    display->PlayMessage(std::string("next"));
    EXPECT_EQ(emotions.back(), Emotion::Neutral);
    EXPECT_FLOAT_EQ(display->VoicePitchAdjust(), 0);
}

TEST_F(DialogueTextTest, AnEmotionThatIsNoneIsLoggedAndTypingGoesOn) {
    LogCapture log;
    Play("[e:Happy]ok");
    ASSERT_TRUE(RunUntilIdle());
    // The logged error quotes the whole code, so the faulty place in a script can be found.
    EXPECT_TRUE(log.AnyErrorContains("[e:Happy]"));
    EXPECT_EQ(emotions, (std::vector<Emotion>{Emotion::Neutral}));
    // The rejected code still takes up positions 0 to 8, and it is not typed out as text.
    EXPECT_EQ(Indexes(), (std::vector<int32_t>{9, 10}));
}

TEST_F(DialogueTextTest, ALineOfCodesOnlyTypesNothingAndStillCompletes) {
    Play("[e:Sad][w:0.1]");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(typed.empty());
    EXPECT_TRUE(display->SpawnedLetters().empty());
    // With no visible letter there is no last one to have reached, so this stays false even though
    // the line completes.
    EXPECT_FALSE(display->EndOfVisibleCharacters());
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(DialogueTextTest, NameAndLevelArePutInBeforeTyping) {
    GameStatus::buddyLevel = 7;
    Play("#NAME# is level #LEVEL#");
    ASSERT_TRUE(RunUntilIdle());
    const std::u16string expected = Utf16::FromUtf8(BuddyNameGenerator::GetName() + " is level 7");
    EXPECT_EQ(lastMessage, expected);
    EXPECT_EQ(display->VisibleText(), expected);
    // The line holds no codes once the name and level are in, so the index of a letter is its
    // position in the finished text. Indexes counted in the raw line with its placeholders would
    // not match.
    std::vector<int32_t> nonBlank;
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != u' ') nonBlank.push_back(static_cast<int32_t>(i));
    EXPECT_EQ(Indexes(), nonBlank);
}

TEST_F(DialogueTextTest, SkipToEndEndsAWaitAndFinishesTheLineInOneFrame) {
    Play("a[w:5]b[e:Angry]c");
    Step(10, kStep);
    // The first letter came at once, and the five-second wait still holds back the second after
    // ten frames.
    ASSERT_EQ(typed.size(), 1u);
    display->SkipToEnd();
    Step(1, kStep);
    EXPECT_FALSE(display->PlayingMessage());
    // [w:5] fills 1 to 5 and [e:Angry] fills 7 to 15, which puts b at 6 and c at 16.
    EXPECT_EQ(Indexes(), (std::vector<int32_t>{0, 6, 16}));
    EXPECT_EQ(typed[1].frame, typed[2].frame);
    // A skip hurries the letters but does not drop the codes between them.
    EXPECT_EQ(emotions.back(), Emotion::Angry);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(Shown(), 3);

    // The next line is typed at its own pace again.
    display->PlayMessage(std::string("xy"));
    // If the skip carried over, both letters would come out by the end of this frame and the line
    // would be over.
    Step(1, kStep);
    EXPECT_TRUE(display->PlayingMessage());
}

// At the instant speed a line shows whole in its first frame and is kept for its reading time
// (from its length, never under a second), or until a skip; its pauses cost nothing.
TEST_F(DialogueTextTest, AnInstantLineShowsWholeAndStaysToBeRead) {
    // The current settings are shared by the whole program, so the default ones are put back at
    // the end. The checks are all EXPECT, so a failed one does not return before that.
    Settings instant;
    instant.textSpeed = Settings::TextSpeed::Instant;
    Settings::SetCurrent(instant);
    EXPECT_FLOAT_EQ(DialogueText::ReadingSeconds(u"Hi"), DialogueText::MIN_READING_SECONDS);
    const std::u16string english = u"I was wondering what you would like to do with the rest of the day.";
    const std::u16string chinese = u"我在想你今天剩下的时间想做点什么呢，我们一起玩吧。";
    // The Chinese line has 25 characters against 67 in the English one, yet it too must stay for
    // more than three seconds.
    EXPECT_GT(DialogueText::ReadingSeconds(english), 3.0f);
    EXPECT_GT(DialogueText::ReadingSeconds(chinese), 3.0f);

    struct Case {
        const char* what;
        std::u16string line;
        bool skip;
    } cases[] = {{"short", u"Hi[w:2]!", false}, {"long", english, false}, {"skipped", english, true}};
    // In the short case the two-second pause, if it were kept, would hold the last character back
    // beyond the first frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        completed.clear();
        display->PlayMessage(c.line);
        Step(1, kStep);
        EXPECT_EQ(Shown(), static_cast<int32_t>(display->SpawnedLetters().size()));
        // Completion is reported once the letters are out, while the reading time is still
        // running: in the cases that are not skipped the line still counts as playing further
        // down.
        EXPECT_EQ(completed.size(), 1u);
        if (c.skip) {
            display->SkipToEnd();
            Step(1, kStep);
        } else {
            const float reading = DialogueText::ReadingSeconds(display->VisibleText());
            // Stops about 0.1 s before the reading time ends, then goes about 0.1 s past it. The
            // margin on either side takes up the rounding to whole frames.
            Step(static_cast<int>((reading - 0.1f) / kStep), kStep);
            EXPECT_TRUE(display->PlayingMessage()) << "the line went before it could be read";
            Step(static_cast<int>(0.2f / kStep), kStep);
        }
        EXPECT_FALSE(display->PlayingMessage());
        EXPECT_EQ(Shown(), static_cast<int32_t>(display->SpawnedLetters().size()));
    }
    Settings::SetCurrent(Settings{});
}

// The expected count is taken from the text the display itself shows. The test therefore does not
// fix how each broken bracket is read, only that the typed, spawned and shown letters agree with
// that text and that the line ends.
TEST_F(DialogueTextTest, MalformedLinesTypeEveryLetterTheyShowAndEnd) {
    LogCapture log;
    const char* lines[] = {"a]b[c", "]x[y]z", "a[b[c]d", "[never closed", "x[w:abc]y", "a[x-y]b", "[]]]", "[[[]"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        typed.clear();
        completed.clear();
        Play(line);
        ASSERT_TRUE(RunUntilIdle());
        int32_t letters = 0;
        for (char16_t c : display->VisibleText()) letters += c != u' ';
        EXPECT_EQ(static_cast<int32_t>(typed.size()), letters);
        EXPECT_EQ(static_cast<int32_t>(display->SpawnedLetters().size()), letters);
        EXPECT_EQ(Shown(), letters);
        EXPECT_EQ(completed.size(), 1u);
        // A line read as nothing but codes shows no letters, and then the end of the visible
        // characters is not reported.
        if (letters > 0) {
            EXPECT_TRUE(display->EndOfVisibleCharacters());
        }
    }
}

TEST_F(DialogueTextTest, LettersStandAtTheirGlyphsAndAWrappedLineKeepsItsLines) {
    // At 8 units a letter, 64 units hold eight. "aaaa bbbb" needs nine places with its blank, so
    // the text has to wrap.
    label->SetSize({64, 60}); // eight Latin letters a line
    Play("aaaa bbbb cccc");
    const auto& letters = display->SpawnedLetters();
    // Fourteen characters less two blanks, for which no object is made. All letters exist from the
    // start and are then shown one at a time.
    ASSERT_EQ(letters.size(), 12u);
    EXPECT_EQ(Shown(), 1); // the first letter is typed at once
    std::set<float> rows;
    for (const auto& letter : letters) {
        ASSERT_TRUE(letter);
        engine::GameObject& object = letter->gameObject();
        EXPECT_EQ(object.Name(), letter->Text());
        // Letters are siblings of the template label, not its children.
        EXPECT_EQ(object.Parent(), label->gameObject().Parent());
        EXPECT_EQ(object.Layer(), 5);
        EXPECT_EQ(letter->Alignment(), engine::TextAnchor::MiddleCenter);
        EXPECT_FALSE(letter->RaycastTarget());
        const engine::Vec2 at = object.GetTransform().Position();
        // Positions are expected on whole hundredths of a unit, so a hundred times the value must
        // be a whole number.
        EXPECT_FLOAT_EQ(at.x * 100, std::nearbyint(at.x * 100));
        EXPECT_FLOAT_EQ(at.y * 100, std::nearbyint(at.y * 100));
        rows.insert(at.y);
    }
    EXPECT_GE(rows.size(), 2u);
    // Same letter row, left to right; the next row lower.
    const engine::Vec2 a0 = letters[0]->gameObject().GetTransform().Position();
    const engine::Vec2 a1 = letters[1]->gameObject().GetTransform().Position();
    // Index 8 is the first c, because blanks take no place among the spawned letters.
    const engine::Vec2 c0 = letters[8]->gameObject().GetTransform().Position();
    EXPECT_FLOAT_EQ(a1.x - a0.x, 8);
    EXPECT_EQ(a0.y, a1.y);
    EXPECT_LT(c0.y, a0.y);
    // The label serves only as a template: text left in it would be drawn along with the separate
    // letters.
    EXPECT_EQ(label->Text(), "");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Shown(), 12);
}

TEST_F(DialogueTextTest, ClearAndSwitchingTheDisplayOffStopTheLine) {
    Play("a long line");
    Step(5, kStep);
    display->Clear();
    EXPECT_FALSE(display->PlayingMessage());
    EXPECT_EQ(Shown(), 0);
    // Frames go on running to show that a stopped line does not report completion later.
    Step(100, kStep);
    EXPECT_TRUE(completed.empty());

    display->PlayMessage(std::string("another long line"));
    Step(5, kStep);
    display->gameObject().SetActive(false);
    EXPECT_FALSE(display->PlayingMessage());
    // Switching the display on again does not resume the line that was cut off.
    display->gameObject().SetActive(true);
    Step(100, kStep);
    EXPECT_TRUE(completed.empty());
}

// An inactive label cannot serve as template. The line is then dropped whole: the Sad code is not
// acted on, and the only emotion is the neutral one of the reset.
TEST_F(DialogueTextTest, WithoutAUsableTemplateOnlyTheResetHappens) {
    label->gameObject().SetActive(false);
    Play("[e:Sad]hello");
    EXPECT_FALSE(display->PlayingMessage());
    Step(100, kStep);
    EXPECT_TRUE(typed.empty());
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(emotions, (std::vector<Emotion>{Emotion::Neutral}));
}

TEST_F(DialogueTextTest, ChineseLettersTakeTheirWiderGlyphs) {
    Play("你好，世界");
    const auto& letters = display->SpawnedLetters();
    ASSERT_EQ(letters.size(), 5u);
    EXPECT_EQ(letters[0]->Text(), "你");
    const float step = letters[1]->gameObject().GetTransform().Position().x - letters[0]->gameObject().GetTransform().Position().x;
    // Twice the 8 units between the Latin letters of the wrapping test.
    EXPECT_FLOAT_EQ(step, 16);
}

namespace {
// Takes every press, as a button or an interactable under the pointer does in the update pass.
class PressTaker : public engine::Component {
public:
    // Asks for the update pass, the one in which presses are claimed.
    PressTaker() { SetTicks(engine::Tick::Update); }
    void Update() override {
        if (engine::Input::PointerDown()) engine::Input::ClaimPointerDown();
    }
};
} // namespace

// Space, Return and a press on nothing finish the line; a press the game takes, or keys while a
// text field takes the typing, leave it typing.
TEST_F(DialogueTextTest, SpaceReturnOrAPressOnNothingFinishesTheTypingLine) {
    auto* skip = display->gameObject().AddComponent<DialogueSkipInput>();
    skip->dialogueText = display;
    // Only the address is used, as the identity of the field that holds the typing; its value does
    // not matter.
    const int field = 0;
    const struct {
        const char* what;
        const char* key; // nullptr: the pointer
        bool taken, typing;
        bool skips;
    } cases[] = {
        {"Space", "Space", false, false, true},
        {"Return", "Return", false, false, true},
        {"pointer on nothing", nullptr, false, false, true},
        {"pointer on a button", nullptr, true, false, false},
        {"Space typed into a field", "Space", false, true, false},
        {"pointer while typing", nullptr, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PressTaker* taker = c.taken ? engine::GameObject::Create("Taker")->AddComponent<PressTaker>() : nullptr;
        if (c.typing) engine::Input::TakeTyping(&field);
        completed.clear();
        Play("a line long enough to be cut");
        Step(3, kStep);
        // Makes sure that the press below meets a line still being typed, or the cases expecting a
        // skip would prove nothing.
        ASSERT_TRUE(display->PlayingMessage());
        engine::Input::BeginFrame();
        if (c.key) engine::Input::FeedKey(c.key, true);
        else engine::Input::FeedPointerButton(true);
        engine::Engine::RunFrame(kStep, false);
        // A text field holds back the keys but not the pointer, so the last case still skips.
        EXPECT_EQ(!display->PlayingMessage(), c.skips);
        if (c.skips) {
            EXPECT_EQ(completed.size(), 1u);
            EXPECT_EQ(Shown(), static_cast<int32_t>(display->SpawnedLetters().size()));
        }
        // The press is let go in a frame of its own, so that the next case begins with a fresh
        // one.
        engine::Input::BeginFrame();
        if (c.key) engine::Input::FeedKey(c.key, false);
        else engine::Input::FeedPointerButton(false);
        engine::Engine::RunFrame(kStep, false);
        engine::Input::ReleaseTyping(&field);
        if (taker) engine::Object::Destroy(&taker->gameObject());
        // The cases that do not skip leave their line running, and it has to be over before the
        // next case starts.
        display->SkipToEnd();
        Step(2, kStep);
    }
}

// The press that makes a line start (the intro waits for any key) is not also a press that
// finishes it: the player sees the first line typed.
TEST_F(DialogueTextTest, TheKeyThatStartsALineDoesNotFinishIt) {
    auto* skip = display->gameObject().AddComponent<DialogueSkipInput>();
    skip->dialogueText = display;
    Step(2, kStep);
    engine::Input::BeginFrame();
    // The key is already down when the line is handed over, and neither this press nor its later
    // release may finish the line.
    engine::Input::FeedKey("Space", true);
    Play("a line long enough to be cut");
    engine::Engine::RunFrame(kStep, false);
    EXPECT_TRUE(display->PlayingMessage());
    EXPECT_TRUE(completed.empty());
    engine::Input::BeginFrame();
    engine::Input::FeedKey("Space", false);
    engine::Engine::RunFrame(kStep, false);
    EXPECT_TRUE(display->PlayingMessage());
}

TEST_F(DialogueTextTest, TheTextBoxShowsFromALinesStartUntilTheDisplayIsCleared) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    // Hidden at first, so that only the start of the line can account for the box being active
    // below.
    box->SetActive(false);
    display->textBox = engine::Ref<engine::GameObject>(box);
    Play("hi");
    EXPECT_TRUE(box->ActiveSelf());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(box->ActiveSelf()); // a finished line stays readable
    display->Clear();
    EXPECT_FALSE(box->ActiveSelf());
}
