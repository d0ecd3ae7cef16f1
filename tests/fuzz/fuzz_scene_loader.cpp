// The scene loader on a fresh scene each time: build, then the content check's pass over faults.
#include "FuzzInput.h"
#include "engine/Engine.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/SceneManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SceneManager::LoadSceneNow("Fuzz");
    fuzz::Refusing([&] {
        const engine::JsonDocument doc = engine::JsonDocument::Parse(fuzz::Text(data, size), "scenes/Fuzz.json");
        (void)engine::SceneLoader::CheckDocument(doc);
        (void)engine::SceneLoader::Build(doc);
    });
    engine::Engine::Shutdown();
    return 0;
}
