/*
 * Reduces a scene path to a bare name: "scenes/Main.json" loses everything through its last slash,
 * then every ".json", leaving "Main".
 */
#include "core/SceneReference.h"

#include <string_view>

std::string SceneReference::SceneName() const {
    size_t slash = scenePath.rfind('/');
    std::string name = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
    const std::string_view ext = SCENE_FILE_EXTENSION;
    for (size_t at = name.find(ext); at != std::string::npos; at = name.find(ext, at)) name.erase(at, ext.size());
    return name;
}
