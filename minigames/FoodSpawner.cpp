#include "minigames/FoodSpawner.h"

#include <algorithm>
#include <cmath>

#include "buddy/DeathHandler.h"
#include "core/CustomCoroutine.h"
#include "core/GameStatus.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/DialogueEventList.h"
#include "engine/diag/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/random/Random.h"
#include "engine/render/BakedSprites.h"
#include "engine/render/SpriteRenderer.h"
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
    // Checked before the food is there, so that it does not find itself.
    const bool full = PileReaches(transform().Position());
    GameObject* food = GameObject::Instantiate(*prefab);
    food->GetTransform().SetPosition(transform().Position());
    food->SetParent(&gameObject(), true);
    food->SetActive(true);
    activeFood.emplace_back(food);
    auto* body = food->GetComponent<engine::Rigidbody2D>();
    if (full) {
        // The room is full up to the chute: the food stays on the pile where it comes out. Its
        // shape would only pile up on the ones already there, each one more contact for whatever
        // touches them.
        for (engine::Collider2D* c : food->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
        Settle(*food, body, activeFood.size());
        RemarkAt(activeFood.size());
        return;
    }
    moving_.push_back({food, body, activeFood.size(), engine::Time::GameTime()});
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
        if (GameObject* settling = lowest->food.Get()) Settle(*settling, lowest->body.Get(), lowest->place);
        moving_.erase(lowest);
    }

    const float r = engine::Random::Value();
    if (body && body->Enabled())
        body->AddForce(engine::Vec2(SIDEWAYS_FORCE * r - SIDEWAYS_FORCE / 2, 0), engine::ForceMode2D::Force);

    RemarkAt(activeFood.size());
}

void FoodSpawner::ManagedUpdate() {
    // Up to MOVING_FOODS nothing settles; once something has, every food settles as it comes to
    // rest: asleep, or nearly still for 0.3 s (a pile being fed never falls asleep). Loose foods
    // left on a settled pile would be woken by every new one and never sleep. One that has not
    // come to rest in MOVING_TIME is wedged in the pile (a full room) and settles there.
    if (moving_.size() <= MOVING_FOODS && !pileSurface_) return;
    const float dt = engine::Time::DeltaTime();
    const double now = engine::Time::GameTime();
    for (auto it = moving_.begin(); it != moving_.end();) {
        GameObject* food = it->food.Get();
        engine::Rigidbody2D* body = it->body.Get();
        if (!food || !body) {
            it = moving_.erase(it);
            continue;
        }
        const bool still = body->Velocity().Length() < 0.05f && std::fabs(body->AngularVelocity()) < 20;
        it->stillFor = still ? it->stillFor + dt : 0;
        const bool atRest = body->IsSleeping() || it->stillFor >= 0.3f;
        if (atRest || now - it->since >= MOVING_TIME) {
            Settle(*food, body, it->place);
            it = moving_.erase(it);
        } else {
            ++it;
        }
    }
}

void FoodSpawner::Settle(GameObject& food, engine::Rigidbody2D* body, size_t place) {
    // Without its body the food's shapes stay where they lie as static ones: later foods rest on
    // the pile as it is, and a static shape costs nothing while nothing touches it.
    if (body) body->SetEnabled(false);
    auto* sprite = food.GetComponent<engine::SpriteRenderer>();
    if (!pileSurface_) {
        pileSurface_ = GameObject::Create("Settled Food");
        // The pile is drawn in its foods' sorting layer, just behind them: the foods still
        // falling land on it.
        auto* picture = pileSurface_->AddComponent<engine::SpriteRenderer>();
        if (sprite) {
            picture->sortingLayer = sprite->sortingLayer;
            picture->order = sprite->order - 1;
        }
        pile_ = pileSurface_->AddComponent<engine::BakedSprites>();
        // Resting contacts against static shapes each cost continuous collision several sub-steps
        // a step; foods fall slowly onto a deep pile, so it does without.
        continuousBeforePile_ = engine::Physics2D::ContinuousCollisions();
        engine::Physics2D::SetContinuousCollisions(false);
    }
    if (sprite && pile_) pile_->Bake(*sprite, place);
}

bool FoodSpawner::PileReaches(engine::Vec2 at) const {
    if (!pileSurface_) return false;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, SPAWN_ROOM))
        if (c->gameObject().Parent() == &gameObject() && !c->AttachedRigidbody()) return true;
    return false;
}

void FoodSpawner::ClearPile() {
    if (!pileSurface_) return;
    if (GameObject* surface = pileSurface_.Get()) engine::Object::Destroy(surface);
    pileSurface_ = nullptr;
    pile_ = nullptr;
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
