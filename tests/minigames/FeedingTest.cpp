/*
 * Runs the feeding scene on the headless engine and checks the food pile: where foods land, which
 * remarks start at which pile sizes, when the clear button appears, and how foods at rest turn
 * into one still picture. SetUp loads a fresh scene for every test; most tests then drive the live
 * FoodSpawner through SpawnFood and ClearFood and run frames so that physics and dialogue can move
 * on. Results are read from activeFood and from the dialogue, sound and button records that the
 * fixture fills from the trace. Those records grow through a whole test, so several checks compare
 * against an earlier size or empty the list first.
 */
#include <map>

#include "MinigameFixture.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonDocument.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;

namespace {

class FeedingTest : public MinigameFixture {
protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        Load("Feeding");
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use
        // spawner without checking it again.
        ASSERT_TRUE(spawner);
    }
    // Spawns until the pile holds `count`, a couple of frames apart as a player's presses come;
    // gives the remark each spawn started, by pile size.
    std::map<size_t, std::string> FeedUntil(size_t count) {
        std::map<size_t, std::string> remarks;
        while (spawner->activeFood.size() < count) {
            const size_t before = dialogue.size();
            spawner->SpawnFood();
            // Only a remark traced during SpawnFood itself is kept; one started in the frames
            // after it would not show here. A pile already at `count` gives an empty map.
            if (dialogue.size() > before) remarks[spawner->activeFood.size()] = dialogue.back();
            Step(2);
        }
        return remarks;
    }
    // Fills the pile with stand-ins up to `count` (no physics: only the count matters).
    void PadTo(size_t count) {
        while (spawner->activeFood.size() < count) spawner->AddObjectToFoodList(GameObject::Create("Stand-in"));
    }
    // Looks through everything traced so far, so it stays true once the button has been shown,
    // even if it is hidden later.
    bool ClearButtonShown() const {
        for (const auto& b : buttons)
            if (b == "Clear Food Button:shown") return true;
        return false;
    }
};

} // namespace

TEST_F(FeedingTest, RemarksComeAtTheirPileSizesAndTheClearButtonOnceTheFiftiethsRemarkIsOver) {
    std::map<size_t, std::string> remarks;
    for (size_t size : {3, 20, 50}) {
        remarks.merge(FeedUntil(size));
        // Each remark has to end before feeding goes on, or the next one would be left out. The
        // fiftieth's is left running because the checks below need it still being said.
        if (size < 50) ASSERT_GE(StepUntil([] { return !DialogueHandler::Instance()->CurrentEvent(); }, 15), 0);
    }
    EXPECT_EQ(remarks, (std::map<size_t, std::string>{{3, "feeding_pile_3"}, {20, "feeding_pile_20"}, {50, "feeding_pile_50"}}));

    // The button waits for the remark about the full floor.
    Step(10);
    EXPECT_FALSE(ClearButtonShown());
    ASSERT_TRUE(DialogueHandler::Instance()->CurrentEvent());
    EXPECT_EQ(DialogueHandler::Instance()->CurrentEvent()->Name(), "feeding_pile_50");
    StepUntil([] { return !DialogueHandler::Instance()->CurrentEvent(); }, 15);
    Step(2);
    EXPECT_TRUE(ClearButtonShown());

    // The later sizes, reached by spawns.
    for (auto [size, name] : std::vector<std::pair<size_t, std::string>>{
             {100, "feeding_pile_100"}, {250, "feeding_pile_250"}, {500, "feeding_pile_500"}}) {
        SCOPED_TRACE(size);
        PadTo(size - 1);
        const size_t before = dialogue.size();
        spawner->SpawnFood();
        ASSERT_EQ(dialogue.size(), before + 1);
        EXPECT_EQ(dialogue.back(), name);
        spawner->SpawnFood();
        EXPECT_EQ(dialogue.size(), before + 1) << "one more says nothing";
    }
}

// Fed fast, the first remarks are not cut by the next: the one being said is heard to its end
// and the one that would cut it is left out.
TEST_F(FeedingTest, AFastFeedDoesNotCutTheRemarkBeingSaid) {
    // Going from 3 to 20 takes 17 spawns of two frames each, too short for the first remark to
    // end, so the one due at 20 never appears, not even late.
    EXPECT_EQ(FeedUntil(20), (std::map<size_t, std::string>{{3, "feeding_pile_3"}}));
    ASSERT_TRUE(DialogueHandler::Instance()->CurrentEvent());
    EXPECT_EQ(DialogueHandler::Instance()->CurrentEvent()->Name(), "feeding_pile_3");
}

TEST_F(FeedingTest, FoodFallsFromTheChuteAndPilesOnTheFloor) {
    FeedUntil(30);
    StepSeconds(4);
    const GameObject* feeding = GameObject::Find("Feeding");
    for (const auto& item : spawner->activeFood) {
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Parent(), feeding);
        // The floor lies near y -0.78 and the walls near x -2.13 and 2.13. The upper bound of -0.2
        // catches foods still in the air or stuck in the chute.
        const engine::Vec2 p = item->GetTransform().Position();
        EXPECT_GT(p.y, -0.78f) << item->Name() << " sank into the floor";
        EXPECT_LT(p.y, -0.2f) << item->Name() << " is not on the pile";
        EXPECT_GT(p.x, -2.13f);
        EXPECT_LT(p.x, 2.13f);
        // Foods may still be nudging each other after four seconds, so a slow body passes as well
        // as a sleeping one.
        EXPECT_TRUE(item->GetComponent<engine::Rigidbody2D>()->IsSleeping() ||
                    item->GetComponent<engine::Rigidbody2D>()->Velocity().y > -0.5f)
            << item->Name() << " still falls";
    }
}

// Remarks belong to spawns that land exactly on a size. The ball takes the pile from 2 to 3
// without one, and the next spawn makes 4, so the remark for 3 is skipped for good. With nothing
// being said, the one at 20 is then heard even at this fast pace.
TEST_F(FeedingTest, ABallThatMakesThePileThreeGetsNoRemarkAndTheNextSpawnMakesFour) {
    FeedUntil(2);
    Thrower()->ReleaseBall();
    EXPECT_EQ(spawner->activeFood.size(), 3u);
    EXPECT_EQ(FeedUntil(4), (std::map<size_t, std::string>{}));
    EXPECT_EQ(FeedUntil(20), (std::map<size_t, std::string>{{20, "feeding_pile_20"}}));
}

TEST_F(FeedingTest, ClearingEmptiesThePileIntoTheBuddy) {
    FeedUntil(12);
    Thrower()->ReleaseBall();
    // A copy, because ClearFood empties activeFood; these refs turn false once their objects are
    // destroyed, which is how the test sees that the twelve foods and the ball are really gone.
    std::vector<engine::Ref<GameObject>> items = spawner->activeFood;
    StepSeconds(1);
    // As in the room, where the button comes only after the remarks: none is being said.
    ASSERT_GE(StepUntil([] { return !DialogueHandler::Instance()->CurrentEvent(); }, 15), 0);
    // Drops the sounds of feeding, so that the first one recorded from here on comes from the
    // clearing.
    sounds.clear();

    spawner->ClearFood();
    Step();
    EXPECT_TRUE(GameStatus::pressedClearFoodButton);
    EXPECT_TRUE(spawner->NoFood());
    for (const auto& item : items) EXPECT_FALSE(item);
    EXPECT_EQ(GameObject::Find("Feeding")->ChildCount(), 2u) << "the chute and the templates stay";
    EXPECT_EQ(dialogue.back(), "feeding_cleared");
    ASSERT_FALSE(sounds.empty());
    // rfind with position 0 matches only at the start, so any id beginning with "munch" passes.
    EXPECT_EQ(sounds.front().rfind("munch", 0), 0u) << sounds.front();

    spawner->SpawnFood();
    EXPECT_FALSE(spawner->NoFood());
}

TEST_F(FeedingTest, ClearingNothingStillCountsAndRemarksButMunchesNothing) {
    spawner->ClearFood();
    Step();
    EXPECT_TRUE(GameStatus::pressedClearFoodButton);
    EXPECT_EQ(dialogue, std::vector<std::string>{"feeding_cleared"});
    for (const auto& s : sounds) EXPECT_EQ(s.find("munch"), std::string::npos);
}

// Goes through the button's own component rather than calling ClearFood, so it fails if the scene
// no longer ties the button to the spawner. The half second leaves time for the press to take
// effect.
TEST_F(FeedingTest, TheClearButtonClearsThroughItsBinding) {
    GameObject* button = GameObject::Find("Clear Food Button");
    ASSERT_TRUE(button);
    FeedUntil(5);
    button->GetComponent<UIButton>()->CursorSelectEnd();
    StepSeconds(0.5);
    EXPECT_TRUE(spawner->NoFood());
    EXPECT_TRUE(GameStatus::pressedClearFoodButton);
}

TEST_F(FeedingTest, WithTheBuddyDeadTheFiftiethRemarkIsRefusedAndTheButtonStaysHidden) {
    // The buddy has to be dead before the first spawn, since the remark at 3 must be refused too:
    // the dialogue record is expected to stay empty.
    GameObject::Create("Death")->AddComponent<DeathHandler>()->SetDead(true);
    Step();
    FeedUntil(50);
    // Long enough for the button to show up if it did not depend on the remark having been said.
    StepSeconds(8);
    EXPECT_TRUE(dialogue.empty());
    EXPECT_FALSE(ClearButtonShown());
}

TEST_F(FeedingTest, UnlockedFoodsJoinOnceAndArePickedLikeTheOthers) {
    ASSERT_EQ(spawner->foodPrefabs.size(), 4u);
    spawner->UnlockBagel();
    // The second unlock must change nothing: 4 foods become 5, not 6.
    spawner->UnlockBagel();
    EXPECT_EQ(spawner->foodPrefabs.size(), 5u);
    spawner->UnlockBurger();
    ASSERT_EQ(spawner->foodPrefabs.size(), 6u);

    std::map<std::string, int> picks;
    for (int i = 0; i < 600; ++i) {
        spawner->SpawnFood();
        // The newest food is last in activeFood, so its name tells which prefab was picked. It is
        // read before the clearing below empties the list.
        ++picks[spawner->activeFood.back()->Name()];
        if (i % 100 == 99) {
            spawner->ClearFood(); // keeps the physics small
            Step();
        }
    }
    ASSERT_EQ(picks.size(), 6u);
    // 600 picks over 6 foods average 100 each; 60 to 140 is accepted. The fixture's fixed seed
    // keeps the picks the same from run to run.
    for (auto [name, n] : picks) EXPECT_NEAR(n, 100, 40) << name;
}

TEST_F(FeedingTest, ScenesWithoutEnoughFoodsOrRemarksAreRefusedWithTheirPosition) {
    const std::string remarks = R"(["dialogue/feeding_pile_3.json", "dialogue/feeding_pile_20.json"])";
    // The first case has too few remarks as well, so it also pins down that the empty food list is
    // reported first. The last leaves the remark list out altogether, which must be refused like a
    // short one.
    for (auto [fields, fault] : std::vector<std::pair<std::string, std::string>>{
             {R"("foodPrefabs": [], "dropFoodDialogues": )" + remarks, "FoodSpawner.foodPrefabs: holds no food"},
             {R"("foodPrefabs": ["Apple"], "dropFoodDialogues": )" + remarks,
              "FoodSpawner.dropFoodDialogues: needs 6 remarks (at 3, 20, 50, 100, 250 and 500 items), has 2"},
             {R"("foodPrefabs": ["Apple"])", "FoodSpawner.dropFoodDialogues: needs 6"}}) {
        SCOPED_TRACE(fault);
        const std::string text = "{ \"objects\": [ { \"name\": \"Apple\" },\n  { \"name\": \"Feeding\", \"components\": [\n"
                                 "    { \"type\": \"FoodSpawner\", " + fields + " } ] } ] }";
        try {
            engine::SceneLoader::Build(engine::JsonDocument::Parse(text, "scenes/Short.json"));
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("scenes/Short.json:3:", 0), 0u) << e.what();
        }
    }
}

TEST_F(FeedingTest, ASpawnerMadeInCodeWithShortListsRefusesTheMissingRemarksQuietly) {
    FoodSpawner* made = GameObject::Create("Made")->AddComponent<FoodSpawner>();
    made->foodPrefabs = spawner->foodPrefabs;
    // Holds only the remark for size 3, at index 0. The twentieth spawn asks for index 1, which
    // must log one error and still add its food.
    made->dropFoodDialogues = {spawner->dropFoodDialogues[0]};
    LogCapture log;
    for (int i = 0; i < 20; ++i) made->SpawnFood();
    EXPECT_EQ(made->activeFood.size(), 20u);
    EXPECT_EQ(dialogue, std::vector<std::string>{"feeding_pile_3"});
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("no dialogue event 1"), std::string::npos) << log.errors[0];

    // With no foods to pick from, a spawn must leave the pile at 20.
    made->foodPrefabs.clear();
    made->SpawnFood();
    EXPECT_EQ(made->activeFood.size(), 20u);
}

TEST_F(FeedingTest, ABigPileSettlesIntoAStillPartThatLaterFoodsLandOnAndClearingTakesItAll) {
    FeedUntil(400);
    StepSeconds(6);
    size_t simulated = 0;
    // Starts far below the floor, so the check after the loop also fails when no food has settled
    // at all.
    float settledTop = -1e9f;
    for (const auto& item : spawner->activeFood) {
        ASSERT_TRUE(item);
        auto* body = item->GetComponent<engine::Rigidbody2D>();
        // A settled food stays in activeFood with its body switched off; only enabled bodies count
        // against the limit.
        if (body->Enabled()) ++simulated;
        else settledTop = std::max(settledTop, item->GetTransform().Position().y);
        const engine::Vec2 p = item->GetTransform().Position();
        EXPECT_GT(p.y, -0.78f) << item->Name() << " sank into the floor";
        EXPECT_LT(std::fabs(p.x), 2.13f) << item->Name() << " left the room";
    }
    EXPECT_LE(simulated, FoodSpawner::MOVING_FOODS) << "foods at rest beyond the limit settle";
    ASSERT_GT(settledTop, -0.78f);
    // A food fed now comes to rest on the settled foods, not among them on the floor.
    spawner->SpawnFood();
    GameObject* last = spawner->activeFood.back().Get();
    StepSeconds(4);
    // The floor is near -0.78, so a food resting above -0.5 is held up by the settled ones
    // although their own bodies are off.
    EXPECT_GT(last->GetTransform().Position().y, -0.5f);

    spawner->ClearFood();
    Step();
    EXPECT_TRUE(spawner->NoFood());
    EXPECT_FALSE(GameObject::Find("Settled Food")) << "the settled pile's top goes with it";
    EXPECT_EQ(GameObject::Find("Feeding")->ChildCount(), 2u);
}

TEST_F(FeedingTest, SettledFoodsAreDrawnInThePilesPictureJustAsTheyLay) {
    FeedUntil(160);
    StepSeconds(5);
    FeedUntil(163); // a few still falling
    GameObject* pile = GameObject::Find("Settled Food");
    ASSERT_TRUE(pile);
    std::vector<engine::SpriteRenderer*> settled, loose;
    // A settled food's own renderer is off because the pile's picture shows it; loose foods still
    // draw themselves.
    for (const auto& item : spawner->activeFood)
        if (auto* s = item->GetComponent<engine::SpriteRenderer>()) (s->Enabled() ? loose : settled).push_back(s);
    ASSERT_GT(settled.size(), 30u);
    ASSERT_FALSE(loose.empty());
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(camera && camera->TargetTexture());

    // Draws without running a frame, so nothing moves between pictures and they can be compared
    // pixel for pixel.
    auto Picture = [&] {
        engine::Renderer::DrawFrame();
        return camera->TargetTexture()->ReadPixels();
    };
    auto Show = [](const std::vector<engine::SpriteRenderer*>& list, bool on) {
        for (engine::SpriteRenderer* s : list) s->SetEnabled(on);
    };
    const std::vector<uint32_t> withLoose = Picture();
    Show(loose, false);
    const std::vector<uint32_t> baked = Picture();
    // Hiding the loose foods must change the picture; otherwise the comparison at the end could
    // pass on a view that shows no food.
    EXPECT_NE(baked, withLoose);
    // The same frame with every settled food drawn by itself again.
    pile->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    Show(settled, true);
    EXPECT_EQ(Picture(), baked);
}
