#pragma once
#include <string>
#include <utility>

// A scene named by its path in scene data, e.g. "scenes/Main.json".
class SceneReference {
public:
    // The extension of scene files, taken out of SceneName.
    static constexpr const char* SCENE_FILE_EXTENSION = ".json";

    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }
    // The file name after the last "/", without the scene-file extension.
    std::string SceneName() const;
    operator std::string() const { return scenePath; }

    std::string scenePath;
};
