/*
 * Plays the ball-catching minigame from its loaded scene, one throw at a time, and checks flight,
 * landing, catching, remarks and clean-up. Throw releases a ball and runs a frame, after which the
 * ball refers to the separate target that the cursor picks. Catches and landings reach the
 * thrower, which keeps the count, the label and the remarks, and tests may also call it directly
 * to skip the physics. Sounds and dialogue are read from logs kept by the base fixture.
 */
#include <map>

#include "MinigameFixture.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonDocument.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextLabel.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "presentation/MatchPosition.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Picking.h"
#include "settings/Settings.h"

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

namespace {

class CatchBallTest : public MinigameFixture {
protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        Load("CatchBall");
        thrower = BallThrower::instance.Get();
        ASSERT_TRUE(thrower);
        ASSERT_EQ(thrower, Thrower());
        // Throws come only where a test asks for them: the timer runs in the frame loop.
        thrower->SetEnabled(false);
    }
    // A thrown ball and its catch target, once the target has started.
    std::pair<Ball*, CatchBallInteractable*> Throw() {
        GameObject* copy = thrower->ReleaseBall();
        Step();
        Ball* ball = copy->GetComponent<Ball>();
        // The target is taken from the ball's own reference, so with several balls in flight a
        // test still gets the one that belongs to this throw.
        return {ball, ball->catchBallInteractable.Get()};
    }
    std::string Label() const { return thrower->ballsText->Text(); }

    BallThrower* thrower = nullptr;
};

} // namespace

TEST_F(CatchBallTest, AThrowPushesTheBallUpAndToTheRightWithinItsRange) {
    const Vec2 release = GameObject::Find("Ball Thrower/Ball")->GetTransform().Position();
    // The push is random, so a range of seeds tries its bounds; a seed that fails is named by the
    // trace and can be run alone.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        const size_t pile = spawner->activeFood.size();
        GameObject* copy = thrower->ReleaseBall();
        ASSERT_TRUE(copy && copy->ActiveInHierarchy());
        EXPECT_EQ(spawner->activeFood.size(), pile + 1) << "every thrown ball joins the pile";
        EXPECT_NEAR(copy->GetTransform().Position().x, release.x, 1e-4);
        EXPECT_NEAR(copy->GetTransform().Position().y, release.y, 1e-4);
        auto* body = copy->GetComponent<Rigidbody2D>();
        // Gravity goes before the first physics step, so the velocity read afterwards comes from
        // the push alone.
        body->SetGravityScale(0);
        Step(1, engine::Time::kFixedDeltaTime); // at least one physics step; without gravity the speed then holds
        // Force mode: the push acts over one physics step.
        const Vec2 force = body->Velocity() * body->Mass() / 0.02f;
        // Velocity is force / mass * 0.02 s, so the line above turns it back into force: with mass
        // 1, an upward speed of 3 means 3 / 0.02 = 150, the lower bound. The 0.5 allows for
        // rounding and solver error.
        EXPECT_GE(force.y, 150 - 0.5f);
        EXPECT_LE(force.y, 200 + 0.5f);
        EXPECT_GE(force.x, -5 - 0.5f);
        EXPECT_LE(force.x, 100 + 0.5f);
        // The copies start at the same point, so one left behind could bump into the next.
        engine::Object::Destroy(copy);
    }
}

TEST_F(CatchBallTest, TheThrowAnimationReleasesTheBallFromTheBuddysHand) {
    thrower->StartThrow();
    EXPECT_EQ(BuddyHandsController::Instance()->leftHandMatchPos->target.Get(), thrower->handTarget.Get());
    StepSeconds(0.3);
    EXPECT_TRUE(GameObject::Find("Ball Thrower/Hand Target/Held Ball")->ActiveSelf());
    EXPECT_EQ(CountSound("ball_throw"), 0);
    StepSeconds(0.2);
    EXPECT_EQ(CountSound("ball_throw"), 1);
    EXPECT_FALSE(GameObject::Find("Ball Thrower/Hand Target/Held Ball")->ActiveSelf());
    EXPECT_EQ(Active("Ball").size(), 1u);
    EXPECT_EQ(Active("Catch Target").size(), 1u);
}

TEST_F(CatchBallTest, AThrownBallLandsOnTheFloorOnceAndCanNoLongerBeCaught) {
    auto [ball, target] = Throw();
    ASSERT_TRUE(ball && target);
    EXPECT_EQ(target->Owner()->Parent(), nullptr) << "the target is an object of its own";
    EXPECT_TRUE(target->CollisionEnabled());
    StepSeconds(4);
    EXPECT_TRUE(ball->landed);
    EXPECT_EQ(CountSound("ball_land"), 1);
    // Landing closes the target by switching off its collision. The object lives on and keeps
    // following the ball, as the position check below shows.
    EXPECT_FALSE(target->CollisionEnabled());
    const Vec2 p = ball->transform().Position();
    EXPECT_LT(p.y, -0.6f) << "on the floor";
    EXPECT_GT(p.y, -0.8f);
    EXPECT_NEAR(target->transform().Position().x, p.x, 0.02f) << "the target stays on its ball";
    // Bouncing and rolling on the floor land it no more.
    StepSeconds(3);
    EXPECT_EQ(CountSound("ball_land"), 1);
    EXPECT_TRUE(ball->Owner() && !ball->IsDestroyed()) << "landed balls stay until the food is cleared";
}

TEST_F(CatchBallTest, BallsThatTouchInTheAirBothLand) {
    auto [a, targetA] = Throw();
    auto [b, targetB] = Throw();
    for (auto [ball, x, vx] : {std::tuple{a, -0.5f, 1.0f}, std::tuple{b, 0.5f, -1.0f}}) {
        auto* body = ball->Owner()->GetComponent<Rigidbody2D>();
        // Without gravity the balls stay at height 0.8, far above the floor, so touching each
        // other is what lands them.
        body->SetGravityScale(0);
        body->SetVelocity({vx, 0});
        ball->transform().SetPosition({x, 0.8f});
    }
    // The centres start 1 apart and close at 2 units a second, so they would meet after 0.5 s; 0.6
    // s is enough for contact.
    StepSeconds(0.6);
    EXPECT_TRUE(a->landed);
    EXPECT_TRUE(b->landed);
    EXPECT_EQ(CountSound("ball_land"), 2);
    EXPECT_FALSE(targetA->CollisionEnabled());
    EXPECT_FALSE(targetB->CollisionEnabled());
}

// The ball is ten picture pixels across; a tap up to twelve pixels off its edge still catches it,
// whichever side, and one far off does not.
TEST_F(CatchBallTest, APressNearTheBallReachesItsCatchTarget) {
    InteractionCursor* cursor = InteractionCursor::Instance();
    ASSERT_NE(cursor, nullptr);
    auto [ball, target] = Throw();
    Step();
    // No frame runs between reading the position and the picks below, so the ball cannot move away
    // from the tested points.
    const Vec2 at = ball->transform().Position();
    for (Vec2 direction : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{0.7071f, 0.7071f}}) {
        // 0.17 is the radius of 5 pixels plus the margin of 12, at 100 pixels a unit. The diagonal
        // case is the same distance away, about 0.12 along each axis.
        const Vec2 near{at.x + direction.x * 0.17f, at.y + direction.y * 0.17f};
        EXPECT_EQ(cursor->PickAt(near, cursor->PickMask()), target) << direction.x << "," << direction.y;
    }
    EXPECT_NE(cursor->PickAt({at.x + 0.3f, at.y}, cursor->PickMask()), target);
}

TEST_F(CatchBallTest, CatchesAreCountedOnTheLabelAndRemarkedAtOneTwoFiveAndEight) {
    std::map<int, std::string> remarks;
    for (int n = 1; n <= 9; ++n) {
        auto [ball, target] = Throw();
        // Fetched before the catch, so that the object can be asked afterwards without going
        // through the destroyed ball component.
        GameObject* ballObject = ball->Owner();
        const size_t before = dialogue.size();
        // The catch happens on the press itself, with no release needed. Ball and target count as
        // destroyed at once, before the next frame.
        target->CursorSelectStart();
        EXPECT_TRUE(ballObject->IsDestroyed());
        EXPECT_TRUE(target->IsDestroyed());
        EXPECT_EQ(thrower->BallsCaught(), n);
        EXPECT_EQ(Label(), "Balls Caught: " + std::to_string(n));
        // A catch is entered only if the dialogue log grew, so the comparison below also proves
        // that 3, 4, 6, 7 and 9 are silent.
        if (dialogue.size() > before) remarks[n] = dialogue.back();
        Step();
    }
    EXPECT_EQ(CountSound("ball_caught"), 9);
    EXPECT_EQ(remarks, (std::map<int, std::string>{
                           {1, "catch_caught_1"}, {2, "catch_caught_2"}, {5, "catch_caught_5"}, {8, "catch_caught_8"}}));
    EXPECT_EQ(spawner->activeFood.size(), 9u) << "caught balls still count in the pile";
}

TEST_F(CatchBallTest, TheLabelFollowsTheLanguage) {
    TextTranslatorManager::SetLanguageOverride(Language::Chinese);
    // The count goes up without a ball being thrown; what matters is that the label is written
    // after the language has changed.
    thrower->OnBallCaught();
    EXPECT_EQ(Label(), "完成接球:1");
}

TEST_F(CatchBallTest, EverySecondLandingRemarksWhileFewBallsAreCaught) {
    struct Case {
        int caught;
        std::vector<std::string> remarks; // after landings 1..8
        int droppedIndex;
    };
    for (const Case& c : {Case{0, {"catch_dropped_1", "catch_dropped_2", "catch_dropped_3"}, 3}, Case{3, {}, 0}}) {
        SCOPED_TRACE(c.caught);
        // Both cases use the same thrower, so its remark state is put back before the count is
        // set.
        thrower->droppedIndex = 0;
        thrower->playDroppedDialogue = false;
        thrower->SetBallsCaught(c.caught);
        dialogue.clear();
        std::vector<size_t> remarkAt;
        for (int landing = 1; landing <= 8; ++landing) {
            const size_t before = dialogue.size();
            thrower->OnBallLanded();
            if (dialogue.size() > before) remarkAt.push_back(landing);
        }
        EXPECT_EQ(dialogue, c.remarks);
        // Landings 2, 4 and 6 speak and take the index from 0 to 3; landing 8 adds nothing. With 3
        // caught, no landing speaks and the index stays at 0.
        if (c.caught == 0) {
            EXPECT_EQ(remarkAt, (std::vector<size_t>{2, 4, 6}));
        }
        EXPECT_EQ(thrower->droppedIndex, c.droppedIndex);
    }
}

// A catch target lives exactly as long as its ball: clearing the pile while balls fly takes the
// targets too, and a press that reaches a target whose ball is gone catches nothing.
TEST_F(CatchBallTest, ClearingThePileWhileBallsFlyTakesTheirTargetsAndLeavesNothingToCatch) {
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    std::vector<engine::Ref<CatchBallInteractable>> targets;
    for (int i = 0; i < 3; ++i) targets.emplace_back(Throw().second);
    StepSeconds(0.2);
    const Vec2 where = targets[0]->transform().Position();
    sounds.clear();

    spawner->ClearFood();
    // Checked before any frame runs: the targets must go within ClearFood itself, or a press in
    // the same frame could still reach one.
    for (const auto& t : targets) EXPECT_FALSE(t) << "a target outlived its ball";
    Step(2);
    EXPECT_TRUE(Active("Catch Target").empty());
    EXPECT_TRUE(Active("Ball").empty());

    // The cursor finds nothing where the ball flew.
    auto* cursor = engine::GameObject::Create("Probe Cursor")->AddComponent<InteractionCursor>();
    // The mask takes in every layer, so a leftover target would be found whatever layer it was on.
    EXPECT_EQ(cursor->PickAt(where, engine::Physics2D::kAllLayers), nullptr);
    EXPECT_EQ(thrower->BallsCaught(), 0);
    EXPECT_EQ(CountSound("ball_caught"), 0);
}

TEST_F(CatchBallTest, APressOnATargetWhoseBallIsGoneDoesNothing) {
    auto [ball, target] = Throw();
    // The ball's own component goes (as code might remove it); the target is told at once.
    engine::Object::Destroy(ball);
    // No Step comes between, so the ball's destruction has to reach the target directly and not
    // through a later update.
    EXPECT_TRUE(target->IsDestroyed());

    // A target that never had its ball, pressed directly.
    GameObject* orphan = GameObject::Create("Orphan");
    // This one has no ball assigned. Pressing it must neither count a catch nor destroy the
    // target's own object.
    auto* lone = orphan->AddComponent<CatchBallInteractable>();
    Step();
    lone->CursorSelectStart();
    EXPECT_EQ(thrower->BallsCaught(), 0);
    EXPECT_EQ(CountSound("ball_caught"), 0);
    // The label is still empty because no catch has written to it; a wrongly counted one would
    // show here too.
    EXPECT_EQ(Label(), "");
    EXPECT_FALSE(orphan->IsDestroyed());
}

TEST_F(CatchBallTest, AThrowerWithTooFewCatchRemarksIsRefusedAtLoadAndQuietInCode) {
    // The line breaks matter: `caughtEvents` stands on the third line of the text, and the error
    // is expected to name that line.
    const std::string text = "{ \"objects\": [ { \"name\": \"Thrower\", \"components\": [\n"
                             "  { \"type\": \"BallThrower\",\n"
                             "    \"caughtEvents\": [\"dialogue/catch_caught_1.json\", \"dialogue/catch_caught_2.json\", "
                             "\"dialogue/catch_caught_5.json\"] } ] } ] }";
    try {
        engine::SceneLoader::Build(engine::JsonDocument::Parse(text, "scenes/Short.json"));
        // Reached only if Build did not throw, so a scene that loads with three remarks fails the
        // test.
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/Short.json:3:"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("BallThrower.caughtEvents: needs 4 remarks"), std::string::npos) << e.what();
    }

    // Shortened after loading, so the check at load cannot step in. Catches 1 and 2 find their
    // remarks, 5 and 8 each log an error, and the count still runs to 8.
    thrower->caughtEvents.resize(2);
    LogCapture log;
    for (int i = 0; i < 8; ++i) thrower->OnBallCaught();
    EXPECT_EQ(dialogue, (std::vector<std::string>{"catch_caught_1", "catch_caught_2"}));
    EXPECT_EQ(log.errors.size(), 2u) << "the fifth and eighth catches find no remark";
    EXPECT_EQ(Label(), "Balls Caught: 8");
}

// Catch help: targets twice as wide, and C catches the ball nearest the pointer (one ball a
// press, none that has landed); without it neither, as the game has always been.
TEST_F(CatchBallTest, CatchHelpWidensTheTargetsAndCCatchesTheBallNearestThePointer) {
    InteractionCursor* cursor = InteractionCursor::Instance();
    ASSERT_NE(cursor, nullptr);
    // The pointer where `near` is drawn, then C down and up.
    auto pressC = [&](GameObject& near) {
        const std::optional<Vec2> pixel = engine::Picking::ScreenPointOf(near);
        ASSERT_TRUE(pixel);
        // Up, down, up over three frames: the first puts the pointer in place with the key
        // released, the second gives a fresh press, and the third lets go so that the next call
        // presses anew.
        for (bool down : {false, true, false}) {
            engine::Input::BeginFrame();
            // Four pixels to the left of where the ball is drawn: the key goes by the nearest ball
            // and needs no exact hit.
            engine::Input::FeedPointerPosition({pixel->x - 4, pixel->y});
            if (down) engine::Input::FeedKey("C", true);
            else engine::Input::FeedKey("C", false);
            engine::Engine::RunFrame(kDt, false);
        }
    };
    for (bool help : {false, true}) {
        SCOPED_TRACE(help ? "with catch help" : "without");
        Settings s;
        s.catchAssist = help;
        // Set before the throw, so the new target starts with the setting already in force.
        Settings::SetCurrent(s);
        const int before = thrower->BallsCaught();
        auto [first, firstTarget] = Throw();
        // Both balls are held still in the air: a landed ball cannot be caught with C, and the
        // picks below rely on known positions.
        first->gameObject().GetComponent<Rigidbody2D>()->SetGravityScale(0);
        first->gameObject().GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
        Step();
        const Vec2 at = first->transform().Position();
        // 0.3 lies outside an ordinary target and inside a doubled one, so the pick must succeed
        // exactly when help is on.
        EXPECT_EQ(cursor->PickAt({at.x + 0.3f, at.y}, cursor->PickMask()) == firstTarget, help);

        auto [second, secondTarget] = Throw();
        second->gameObject().GetComponent<Rigidbody2D>()->SetGravityScale(0);
        second->transform().SetPosition({at.x + 1, at.y});
        second->gameObject().GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
        Step(2);
        // The refs tell which ball was caught. Comparing `!secondRef` with `help` covers both
        // passes, and the first ball must survive each time, since one press takes one ball.
        engine::Ref<Ball> firstRef(first), secondRef(second);
        pressC(second->gameObject());
        EXPECT_EQ(thrower->BallsCaught(), before + (help ? 1 : 0));
        EXPECT_TRUE(firstRef);
        EXPECT_EQ(!secondRef, help);
        // Whatever was not caught is removed, so the second pass has no older ball for C to
        // choose.
        if (firstRef) engine::Object::Destroy(firstRef->Owner());
        if (secondRef) engine::Object::Destroy(secondRef->Owner());
        Step();
    }
}
