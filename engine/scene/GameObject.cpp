/*
 * Keeps the object tree and its ownership consistent: each parent holds its children by
 * unique_ptr, roots are handed to a Scene, and parent_ and scene_ are plain back pointers. Moving
 * an object means detaching its owning pointer, updating the back pointers and handing it to the
 * new owner. Changes that can affect the active state end with Lifecycle::Sync, which has to come
 * after the tree is updated because activity is worked out by walking parent_.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    components_.clear();
    children_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
    } else {
        Scene& scene = SceneManager::ActiveScene();
        raw->scene_ = &scene;
        scene.AddRoot(std::move(object));
    }
    return raw;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || IsDestroyed()) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a loop
    // Read before the parent changes, since the world position is to be restored under the new
    // one.
    Vec2 world = transform_.Position();
    std::unique_ptr<GameObject> self = parent_ ? parent_->DetachChild(this) : scene_->DetachRoot(this);
    parent_ = parent;
    transform_.MarkChanged();
    if (parent) {
        // The whole subtree follows the new parent's scene. When moved to the root instead, the
        // object stays in the scene it is already in.
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    if (worldPositionStays) transform_.SetPosition(world);
    Lifecycle::Sync(*this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Consumes one name per round: "A/B" looks for A among the children, then for B below it. An empty
// path gives this object itself. With duplicate names only the first live match is followed, even
// if a later one holds the rest of the path.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->children_)
            if (!c->IsDestroyed() && c->Name() == part) {
                next = c.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + Name() : Name(); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    activeSelf_ = active;
    Lifecycle::Sync(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set only here, so a component's constructor must not use gameObject() or
    // transform(). Sync needs it in place to tell whether the object is active.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    Lifecycle::Sync(*raw);
    return raw;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto rit = std::find_if(children_.rbegin(), children_.rend(), [&](auto& c) { return c.get() == child; });
    if (rit == children_.rend()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*rit);
    // A reverse iterator's base() is one past its element, hence the step before converting. For a
    // match at index 2 of 3, rit.base() is the end and next(rit).base() is index 2. The slot was
    // already emptied by the move, so erasing it destroys nothing.
    children_.erase(std::next(rit).base());
    out->parent_ = nullptr;
    out->transform_.MarkChanged();
    return out;
}

std::unique_ptr<Component> GameObject::DetachComponent(Component* component) {
    auto rit = std::find_if(components_.rbegin(), components_.rend(), [&](auto& c) { return c.get() == component; });
    if (rit == components_.rend()) return nullptr;
    std::unique_ptr<Component> out = std::move(*rit);
    components_.erase(std::next(rit).base());
    return out;
}

void GameObject::OnMarkDestroyed() {
    // Children first, then this object's components, each torn down while the hierarchy is whole.
    for (auto& child : children_)
        if (!child->IsDestroyed()) {
            // The hook runs before the mark, so code called during teardown still sees the object
            // as not destroyed. Skipping marked ones keeps an earlier destruction from being torn
            // down twice.
            child->OnMarkDestroyed();
            child->MarkDestroyed();
        }
    for (auto& c : components_)
        if (!c->IsDestroyed()) {
            c->OnMarkDestroyed();
            c->MarkDestroyed();
        }
}

void GameObject::DontDestroyOnLoad() {
    // Called on a nested object, this moves the entire tree it belongs to.
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    Scene& persistent = SceneManager::PersistentScene();
    if (root->scene_ == &persistent) return;
    std::unique_ptr<GameObject> owned = root->scene_->DetachRoot(root);
    if (!owned) return;
    root->SetSceneRecursive(&persistent);
    persistent.AddRoot(std::move(owned));
}

GameObject* GameObject::Find(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* found = nullptr;
    SceneManager::ForEachRoot([&](GameObject& root) {
        // A root whose name matches but lacks the rest of the path leaves found null, so the
        // search goes on to other roots of the same name.
        if (root.Name() == rootName) found = rest.empty() ? &root : root.FindChild(rest);
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    return ComponentRegistry::Clone(original, parent);
}

} // namespace engine
