#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

Scene::~Scene() { roots_.clear(); }

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (!r->IsDestroyed() && r->Name() == name) return r.get();
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    root->scene_ = this;
    roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

} // namespace engine
