#include "minigames/FoodSpawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "buddy/DeathHandler.h"
#include "core/CustomCoroutine.h"
#include "core/GameStatus.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/DialogueEventList.h"
#include "engine/diag/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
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
    moving_.push_back({food});
    // Too many still moving: the lowest settles, the one the others lie on.
    while (moving_.size() > MOVING_FOODS_HARD_CAP) {
        auto lowest = moving_.begin();
        for (auto it = moving_.begin(); it != moving_.end(); ++it) {
            if (!it->food) {
                lowest = it;
                break;
            }
            if (it->food->GetTransform().Position().y < lowest->food->GetTransform().Position().y) lowest = it;
        }
        if (GameObject* settling = lowest->food.Get()) Settle(*settling);
        moving_.erase(lowest);
    }

    const float r = engine::Random::Value();
    if (auto* body = food->GetComponent<engine::Rigidbody2D>())
        body->AddForce(engine::Vec2(SIDEWAYS_FORCE * r - SIDEWAYS_FORCE / 2, 0), engine::ForceMode2D::Force);

    RemarkAt(activeFood.size());
}

void FoodSpawner::ManagedUpdate() {
    if (moving_.size() <= MOVING_FOODS) return;
    // At rest: asleep, or nearly still for 0.3 s (a pile being fed never falls asleep).
    const float dt = engine::Time::DeltaTime();
    for (auto it = moving_.begin(); it != moving_.end();) {
        GameObject* food = it->food.Get();
        auto* body = food ? food->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (!body) {
            it = moving_.erase(it);
            continue;
        }
        const bool still = body->Velocity().Length() < 0.05f && std::fabs(body->AngularVelocity()) < 20;
        it->stillFor = still ? it->stillFor + dt : 0;
        if (moving_.size() > MOVING_FOODS && (body->IsSleeping() || it->stillFor >= 0.3f)) {
            Settle(*food);
            it = moving_.erase(it);
        } else {
            ++it;
        }
    }
}

void FoodSpawner::Settle(GameObject& food) {
    // Its shape's extent, read before the body goes: circles by their radius, boxes by their size.
    float halfWidth = 0.07f, halfHeight = 0.07f;
    if (auto* box = food.GetComponent<engine::BoxCollider2D>()) {
        halfWidth = box->Size().x / 2;
        halfHeight = box->Size().y / 2;
    } else if (auto* circle = food.GetComponent<engine::CircleCollider2D>()) {
        halfWidth = halfHeight = circle->Radius();
    }
    for (engine::Collider2D* c : food.GetComponents<engine::Collider2D>()) c->SetEnabled(false);
    if (auto* body = food.GetComponent<engine::Rigidbody2D>()) body->SetEnabled(false);
    const engine::Vec2 at = food.GetTransform().Position();
    RaisePile(at, halfWidth, at.y + halfHeight);
}

void FoodSpawner::RaisePile(engine::Vec2 at, float halfWidth, float top) {
    const int columns = int(2 * PILE_HALF_WIDTH / PILE_COLUMN) + 1;
    if (pileTop_.empty()) {
        pileTop_.assign(size_t(columns), -std::numeric_limits<float>::infinity());
        pileColumns_.assign(size_t(columns), nullptr);
        pileSurface_ = GameObject::Create("Settled Food");
        // Resting contacts against static shapes each cost continuous collision several sub-steps
        // a step; the blocks are thick and foods slow, so the pile does without it.
        continuousBeforePile_ = engine::Physics2D::ContinuousCollisions();
        engine::Physics2D::SetContinuousCollisions(false);
    }
    const int first = std::max(0, int(std::floor((at.x - halfWidth + PILE_HALF_WIDTH) / PILE_COLUMN)));
    const int last = std::min(columns - 1, int(std::ceil((at.x + halfWidth + PILE_HALF_WIDTH) / PILE_COLUMN)));
    for (int i = first; i <= last; ++i) {
        if (pileTop_[size_t(i)] >= top) continue;
        pileTop_[size_t(i)] = top;
        Ref<GameObject>& column = pileColumns_[size_t(i)];
        if (!column) {
            column = GameObject::Create("Column " + std::to_string(i), pileSurface_.Get());
            column->AddComponent<engine::BoxCollider2D>()->SetSize({PILE_COLUMN, PILE_COLUMN_DEPTH});
        }
        column->GetTransform().SetPosition(
            {-PILE_HALF_WIDTH + (float(i) + 0.5f) * PILE_COLUMN, top - PILE_COLUMN_DEPTH / 2});
    }
}

void FoodSpawner::ClearPile() {
    if (pileTop_.empty()) return;
    pileTop_.clear();
    pileColumns_.clear();
    if (GameObject* surface = pileSurface_.Get()) engine::Object::Destroy(surface);
    pileSurface_ = nullptr;
    engine::Physics2D::SetContinuousCollisions(continuousBeforePile_);
}

void FoodSpawner::OnDestroy() { ClearPile(); }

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
    moving_.clear();
    ClearPile();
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
