#include "minigames/FoodSpawner.h"

#include <algorithm>

#include "buddy/DeathHandler.h"
#include "core/CustomCoroutine.h"
#include "core/GameStatus.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/DialogueEventList.h"
#include "engine/diag/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/random/Random.h"
#include "interaction/UIButton.h"
#include "presentation/AudioController.h"

using engine::GameObject;
using engine::Ref;

void FoodSpawner::SpawnFood() {
    if (foodPrefabs.empty()) {
        engine::Log::Error("FoodSpawner on \"" + gameObject().Path() + "\": no food to spawn (foodPrefabs is empty)");
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(foodPrefabs.size()));
    const GameObject* prefab = foodPrefabs[static_cast<size_t>(index)].Get();
    if (!prefab) {
        engine::Log::Error("FoodSpawner on \"" + gameObject().Path() + "\": food template " + std::to_string(index) +
                           " is gone");
        return;
    }
    GameObject* food = GameObject::Instantiate(*prefab);
    food->GetTransform().SetPosition(transform().Position());
    food->SetParent(&gameObject(), true);
    food->SetActive(true);
    activeFood.emplace_back(food);

    const float r = engine::Random::Value();
    if (auto* body = food->GetComponent<engine::Rigidbody2D>())
        body->AddForce(engine::Vec2(SIDEWAYS_FORCE * r - SIDEWAYS_FORCE / 2, 0), engine::ForceMode2D::Force);

    RemarkAt(activeFood.size());
}

void FoodSpawner::RemarkAt(size_t count) {
    for (size_t i = 0; i < REMARK_COUNTS.size(); ++i) {
        if (REMARK_COUNTS[i] != count) continue;
        Remark(i);
        if (count != CLEAR_BUTTON_COUNT) return;
        if (DeathHandler::IsDead()) return;
        // The button waits for the remark about the pile to be over (at once if it never started).
        std::shared_ptr<DialogueEvent> remark = i < dropFoodDialogues.size() ? dropFoodDialogues[i] : nullptr;
        Ref<UIButton> button = clearFoodButton;
        CustomCoroutine::WaitOnConditionThenExecute(
            [remark] {
                DialogueHandler* handler = DialogueHandler::Instance();
                return !handler || !remark || handler->CurrentEvent() != remark;
            },
            [button] {
                if (UIButton* b = button.Get()) b->Show();
            });
        return;
    }
}

void FoodSpawner::Remark(size_t index) {
    DialogueEventList::Add(dropFoodDialogues, index, "FoodSpawner on \"" + gameObject().Path() + "\"", "dropFoodDialogues");
}

void FoodSpawner::ClearFood() {
    GameStatus::pressedClearFoodButton = true;
    bool ateSomething = false;
    for (const Ref<GameObject>& item : activeFood)
        if (GameObject* o = item.Get()) {
            engine::Object::Destroy(o);
            ateSomething = true;
        }
    activeFood.clear();
    // The pile goes into the buddy.
    if (ateSomething)
        if (AudioController* audio = AudioController::Instance())
            audio->PlaySound2D("munch", {.volume = 0.6f, .randomization = AudioParams::Randomization(true)});
    DialogueHandler::Offer(clearedFoodEvent);
}

void FoodSpawner::AddObjectToFoodList(GameObject* obj) { activeFood.emplace_back(obj); }

void FoodSpawner::UnlockBagel() { Unlock(bagelPrefab); }
void FoodSpawner::UnlockBurger() { Unlock(burgerPrefab); }

void FoodSpawner::Unlock(const Ref<GameObject>& prefab) {
    if (!prefab || std::find(foodPrefabs.begin(), foodPrefabs.end(), prefab) != foodPrefabs.end()) return;
    foodPrefabs.push_back(prefab);
}

std::string FoodSpawner::FoodPrefabsProblem() const {
    if (foodPrefabs.empty()) return "holds no food; the spawner needs at least one";
    return {};
}

std::string FoodSpawner::RemarksProblem() const {
    if (dropFoodDialogues.size() < REMARK_COUNTS.size())
        return "needs " + std::to_string(REMARK_COUNTS.size()) + " remarks (at 3, 20, 50, 100, 250 and 500 items), has " +
               std::to_string(dropFoodDialogues.size());
    for (size_t i = 0; i < dropFoodDialogues.size(); ++i)
        if (!dropFoodDialogues[i]) return "remark " + std::to_string(i) + " is empty";
    return {};
}
