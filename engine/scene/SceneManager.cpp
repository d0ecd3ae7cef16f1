#include "engine/scene/SceneManager.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/diag/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct ManagerState {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    SceneManager::Builder builder;
    std::optional<std::string> pending;
    uint64_t scenes = 1;
};

ManagerState& M() {
    static ManagerState state;
    return state;
}

void DestroyAllRoots(Scene& scene) {
    for (size_t i = 0; i < scene.RootCount(); ++i) Object::DestroyImmediate(scene.Root(i));
}

// Tears down and frees every object of the active scene, leaving an empty scene called `name`.
// Freed through the object table: objects destroyed earlier wait there to be freed.
void ClearActive(const std::string& name) {
    DestroyAllRoots(*M().active);
    ObjectTable::FlushDestroyed();
    M().active = std::make_unique<Scene>(name);
    ++M().scenes;
}

} // namespace

void SceneManager::SetBuilder(Builder builder) { M().builder = std::move(builder); }

void SceneManager::LoadSceneNow(const std::string& name) {
    ManagerState& m = M();
    m.pending.reset();
    ClearActive(name);
    if (m.builder) {
        Lifecycle::Suspend();
        try {
            m.builder(*m.active, name);
        } catch (...) {
            Lifecycle::Resume();
            // Nothing half-built stays alive, including what the builder destroyed already.
            ClearActive(name);
            throw;
        }
        Lifecycle::Resume();
    }
    Trace::Emit("scene", {{"name", name}});
    // Awake and enable in hierarchy order, once everything exists and every field is set. The
    // roots are taken first: an object that moves itself to the persistent scene as it wakes
    // (a service kept across loads) leaves the list, and the one after it must not be skipped.
    Scene& scene = *m.active;
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene.RootCount());
    for (size_t i = 0; i < scene.RootCount(); ++i) roots.emplace_back(scene.Root(i));
    for (const Ref<GameObject>& root : roots)
        if (GameObject* object = root.Get()) Lifecycle::Sync(*object);
}

void SceneManager::LoadScene(const std::string& name) { M().pending = name; }

void SceneManager::ReloadActiveScene() { LoadScene(M().active->Name()); }

bool SceneManager::LoadPending() { return M().pending.has_value(); }

void SceneManager::ProcessPendingLoad() {
    ManagerState& m = M();
    if (!m.pending) return;
    std::string name = *m.pending;
    LoadSceneNow(name);
}

Scene& SceneManager::ActiveScene() { return *M().active; }
Scene& SceneManager::PersistentScene() { return *M().persistent; }
uint64_t SceneManager::SceneCount() { return M().scenes; }

void SceneManager::ForEachRoot(const std::function<bool(GameObject&)>& fn) {
    ManagerState& m = M();
    for (Scene* scene : {m.active.get(), m.persistent.get()}) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            GameObject* root = scene->Root(i);
            if (root->IsDestroyed()) continue;
            if (!fn(*root)) return;
        }
    }
}

void SceneManager::Shutdown() {
    ManagerState& m = M();
    m.pending.reset();
    DestroyAllRoots(*m.active);
    DestroyAllRoots(*m.persistent);
    ObjectTable::FlushDestroyed();
    m.active = std::make_unique<Scene>("");
    m.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    ++m.scenes;
}

} // namespace engine
