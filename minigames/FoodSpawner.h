#pragma once
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include <string>
#include "interaction/UIButton.h"
#include "core/Singleton.h"
#include "dialogue/DialogueEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class BakedSprites;
class Rigidbody2D;
}

// The food pile. Each SpawnFood drops one random food from the spawner; thrown balls join the
// same pile. The buddy remarks at a few pile sizes, and at 50 the clear-food button appears.
// ClearFood destroys everything in the pile.
class FoodSpawner : public Singleton<FoodSpawner> {
public:
    // Pile sizes that get a remark, matched in order with dropFoodDialogues.
    static constexpr std::array<size_t, 6> REMARK_COUNTS{3, 20, 50, 100, 250, 500};
    static constexpr size_t CLEAR_BUTTON_COUNT = 50;
    static constexpr float SIDEWAYS_FORCE = 100; // full width of the random push, centred on 0
    // Past this many simulated foods, foods at rest settle where they lie: still drawn and counted,
    // their shapes stay as static ones and their bodies go. Once anything has settled, every food
    // settles as it comes to rest (or after MOVING_TIME, wedged), so the moving ones are those
    // still falling. Past the hard cap the lowest settles even if it still moves; once the pile
    // reaches the chute, new foods settle where they come out.
    static constexpr size_t MOVING_FOODS = 100;
    static constexpr size_t MOVING_FOODS_HARD_CAP = 300;
    static constexpr double MOVING_TIME = 4; // seconds
    // A food comes out of the chute only while the settled pile leaves this much room there.
    static constexpr float SPAWN_ROOM = 0.07f;

    // Scene data.
    engine::Ref<UIButton> clearFoodButton;
    std::shared_ptr<DialogueEvent> clearedFoodEvent;
    std::vector<engine::Ref<engine::GameObject>> foodPrefabs;
    engine::Ref<engine::GameObject> bagelPrefab;
    engine::Ref<engine::GameObject> burgerPrefab;
    std::vector<std::shared_ptr<DialogueEvent>> dropFoodDialogues;

    // Everything in the pile, in the order it came: spawned food and thrown balls. Items destroyed
    // meanwhile (caught balls) stay listed, and counted, until the next clear.
    std::vector<engine::Ref<engine::GameObject>> activeFood;

    bool NoFood() const { return activeFood.empty(); }

    void ManagedUpdate() override;
    void OnDestroy() override;

    // Drops one food (bound to the feed button). With no template to pick, nothing is spawned.
    void SpawnFood();
    // Empties the pile (bound to the clear-food button; the rowboat trip calls it too).
    void ClearFood();
    void AddObjectToFoodList(engine::GameObject* obj);
    void UnlockBagel();
    void UnlockBurger();

    // What is wrong with the lists a scene gives, or "": a food to pick, a remark for every
    // pile size that has one.
    std::string FoodPrefabsProblem() const;
    std::string RemarksProblem() const;

private:
    void Settle(engine::GameObject& food, engine::Rigidbody2D* body, size_t place);
    bool PileReaches(engine::Vec2 at) const;
    void Unlock(const engine::Ref<engine::GameObject>& prefab);
    void RemarkAt(size_t count);
    void Remark(size_t index);

    // Spawned foods still simulated, oldest first, with how long each has barely moved.
    struct Moving {
        engine::Ref<engine::GameObject> food;
        engine::Ref<engine::Rigidbody2D> body;
        size_t place = 0; // its place in the drawing order: the order foods came in
        double since = 0; // game time it came out
        float stillFor = 0;
    };
    std::deque<Moving> moving_;
    void ClearPile();

    // Holds the settled pile's picture; there while anything has settled.
    engine::Ref<engine::GameObject> pileSurface_;
    engine::Ref<engine::BakedSprites> pile_;
    bool continuousBeforePile_ = true; // given back when the pile goes
};
