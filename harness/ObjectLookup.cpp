/*
 * Resolves a name to scene objects and to the pixels they are drawn at. Find asks the engine first
 * and walks the roots only when that gives no active object; ScreenPoint builds on it and turns
 * each way of failing into a reason. ScreenPoints walks on its own and gathers the matches instead
 * of choosing one.
 */
#include "harness/ObjectLookup.h"

#include "engine/render/Picking.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

void Search(engine::GameObject& object, std::string_view name, engine::GameObject*& active,
            engine::GameObject*& inactive) {
    // Once `active` is filled, the calls still pending in the recursion return here at once.
    if (object.IsDestroyed() || active) return;
    if (object.Name() == name) {
        if (object.ActiveInHierarchy()) {
            active = &object;
            return;
        }
        // The first inactive match is kept and the walk goes on, since an active namesake may
        // still follow.
        if (!inactive) inactive = &object;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Search(*object.Child(i), name, active, inactive);
}

void Collect(engine::GameObject& object, std::string_view name, std::vector<engine::Vec2>& points) {
    // Nothing below an inactive object is active in the hierarchy, so the whole branch is skipped.
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    if (object.Name() == name)
        if (std::optional<engine::Vec2> at = engine::Picking::ScreenPointOf(object)) points.push_back(*at);
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), name, points);
}

} // namespace

std::vector<engine::Vec2> ObjectLookup::ScreenPoints(std::string_view name) {
    std::vector<engine::Vec2> points;
    engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
        Collect(root, name, points);
        return true;
    });
    return points;
}

engine::GameObject* ObjectLookup::Find(std::string_view name) {
    engine::GameObject* byPath = engine::GameObject::Find(name);
    if (byPath && byPath->ActiveInHierarchy()) return byPath;
    engine::GameObject* active = nullptr;
    // Seeded with the engine's match, so that an inactive object found there beats inactive ones
    // met in the walk.
    engine::GameObject* inactive = byPath;
    engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
        Search(root, name, active, inactive);
        return active == nullptr;
    });
    return active ? active : inactive;
}

bool ObjectLookup::ScreenPoint(std::string_view name, engine::Vec2& screenPixel, std::string& error) {
    engine::GameObject* object = Find(name);
    if (!object) {
        error = "object not found";
        return false;
    }
    if (!object->ActiveInHierarchy()) {
        error = "object not drawn (it is inactive)";
        return false;
    }
    std::optional<engine::Vec2> at = engine::Picking::ScreenPointOf(*object);
    if (!at) {
        error = "object not drawn (no camera shows it)";
        return false;
    }
    screenPixel = *at;
    return true;
}

} // namespace app
