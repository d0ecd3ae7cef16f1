#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name and the root objects it owns.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    size_t RootCount() const { return roots_.size(); }
    GameObject* Root(size_t i) const { return roots_[i].get(); }
    // The first live root of that name.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class ObjectTable;
    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
