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
    // From the back: teardown frees the newest first, so a whole scene goes in linear time.
    auto rit = std::find_if(roots_.rbegin(), roots_.rend(), [&](auto& r) { return r.get() == root; });
    if (rit == roots_.rend()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*rit);
    roots_.erase(std::next(rit).base());
    return out;
}

} // namespace engine
