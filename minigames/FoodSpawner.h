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


// The food pile. Each SpawnFood drops one random food from the spawner; thrown balls join the
// same pile. The buddy remarks at a few pile sizes, and at 50 the clear-food button appears.
// ClearFood destroys everything in the pile.
class FoodSpawner : public Singleton<FoodSpawner> {
public:
    // Pile sizes that get a remark, matched in order with dropFoodDialogues.
    static constexpr std::array<size_t, 6> REMARK_COUNTS{3, 20, 50, 100, 250, 500};
    static constexpr size_t CLEAR_BUTTON_COUNT = 50;
    static constexpr float SIDEWAYS_FORCE = 100; // full width of the random push, centred on 0
    // Past this many simulated foods the oldest at rest settles where it lies into the pile's
    // static part: still drawn and counted, no longer simulated. Newer foods land on the settled
    // pile's top, so any number of foods stays playable. Past the hard cap the lowest settles even
    // if it still moves.
    static constexpr size_t MOVING_FOODS = 100;
    static constexpr size_t MOVING_FOODS_HARD_CAP = 300;
    // The settled pile's top is kept in columns this wide, across the room.
    static constexpr float PILE_COLUMN = 0.05f;
    static constexpr float PILE_HALF_WIDTH = 2.2f;
    // Thick enough that no food falls through it in one physics step, which lets the scene do
    // without continuous collision while a pile has settled.
    static constexpr float PILE_COLUMN_DEPTH = 0.5f;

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
    void Settle(engine::GameObject& food);
    void Unlock(const engine::Ref<engine::GameObject>& prefab);
    void RemarkAt(size_t count);
    void Remark(size_t index);

    void RaisePile(engine::Vec2 at, float halfWidth, float top);

    // Spawned foods still simulated, oldest first, with how long each has barely moved.
    struct Moving {
        engine::Ref<engine::GameObject> food;
        float stillFor = 0;
    };
    std::deque<Moving> moving_;
    void ClearPile();

    // The settled pile: the top of each column (empty: nothing settled yet), and under each
    // settled top a thick static block that the moving foods land on.
    std::vector<float> pileTop_;
    engine::Ref<engine::GameObject> pileSurface_;
    bool continuousBeforePile_ = true; // given back when the pile goes
    std::vector<engine::Ref<engine::GameObject>> pileColumns_;
};
