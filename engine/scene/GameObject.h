#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A scene object: name, layer, active flag, parent and children, transform and components.
// It owns its children and its components.
class GameObject final : public Object {
public:
    // Creates an object under `parent`, or as a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    GameObject* Parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of its scene). With worldPositionStays the
    // world position is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t i) const { return children_[i].get(); }
    // "A/B/C" below this object; nullptr when missing or destroyed.
    GameObject* FindChild(std::string_view path) const;
    // Names from the scene's root down, joined by "/".
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (!o->activeSelf_) return false;
        return true;
    }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Scene* GetScene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t i) const { return components_[i].get(); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (!child->IsDestroyed())
                if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_)
            if (!child->IsDestroyed()) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Keeps this root object (and its subtree) alive across scene loads.
    void DontDestroyOnLoad();

    // Finds an object by path ("A/B") among the loaded scenes' live roots; the active scene first.
    static GameObject* Find(std::string_view path);

    // Copies an object and its subtree, components and registered fields; references inside the
    // copied hierarchy point into the copy. The copy goes under `parent` (or the active scene).
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

private:
    friend class Scene;
    friend class Lifecycle;
    friend class ObjectTable;
    explicit GameObject(std::string name);
    void OnMarkDestroyed() override;
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    std::unique_ptr<Component> DetachComponent(Component* component);
    void SetSceneRecursive(Scene* scene);

    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    int layer_ = 0;
};

// The first live component of type T on an active object in the loaded scenes (on any object
// with includeInactive).
template <class T>
T* FindFirst(bool includeInactive = false);

} // namespace engine

#include "engine/scene/SceneManager.h"

namespace engine {
template <class T>
T* FindFirst(bool includeInactive) {
    T* found = nullptr;
    SceneManager::ForEachRoot([&](GameObject& root) {
        if (!found) found = root.GetComponentInChildren<T>(includeInactive);
        return found == nullptr;
    });
    return found;
}
} // namespace engine
