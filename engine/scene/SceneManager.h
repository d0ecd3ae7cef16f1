#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

// Owns the active scene and the scene of objects that survive loads. A load destroys every object
// not marked to survive, then builds the new scene through the scene builder the app installs.
class SceneManager {
public:
    // Fills a new, empty scene with the content of the named scene; throws on content errors.
    using Builder = std::function<void(Scene& scene, const std::string& name)>;
    static void SetBuilder(Builder builder);

    // Loads now (start-up, tests). Throws what the builder throws; the old scene is gone then.
    static void LoadSceneNow(const std::string& name);
    // Loads at the end of the current frame.
    static void LoadScene(const std::string& name);
    static void ReloadActiveScene();
    static bool LoadPending();
    // The end-of-frame point: performs a pending load.
    static void ProcessPendingLoad();

    static Scene& ActiveScene();
    // Counts the active scenes there have been: what a caller found in one holds while it stays.
    static uint64_t SceneCount();
    static Scene& PersistentScene();

    // Calls fn for every live root of the active scene, then of the persistent one, until fn
    // gives false.
    static void ForEachRoot(const std::function<bool(GameObject&)>& fn);

    // Destroys every scene (application end, tests).
    static void Shutdown();
};

} // namespace engine
