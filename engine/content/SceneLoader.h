#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/JsonDocument.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;

// Builds scene objects from a scene file: objects with their transform, layer, active flag,
// components (through the component registry) and children; then templates, kept inactive under
// a root named "Templates" for code to copy with GameObject::Instantiate. References between
// objects are resolved once everything exists. Any fault refuses the whole file: what was built
// is destroyed and a ContentError names FILE:LINE:COL.
//
// The file: {"objects": [OBJECT...], "templates": [OBJECT...]}, both optional. An OBJECT has
// "name" (required, no "/"), "position" [x, y], "rotation" (degrees), "scale" [x, y] or one number,
// "layer" (a name, or 0..31), "active", "components" [{"type": NAME, "enabled": bool, FIELD: value...}]
// and "children" [OBJECT...]; any other key is an error. A reference is "A/B/C" (the field's own
// type picks the component) or {"object": "A/B/C", "component": TYPE}: names from a root down.
// Inside a template the template's own objects are tried first (so a copy's references point into
// the copy), then the scene's objects, then the templates by name, then objects kept across loads.
// A path that matches two siblings of the same name is an error rather than a guess.
//
// A piece is a file prefabs/NAME.json holding one OBJECT. Wherever an OBJECT may stand, a scene
// (or another piece) places it with {"prefab": NAME, "name": ..., "position" ... "active": ...,
// "overrides": {KEY: value...}, "components": [...], "children": [...]}: "name" renames the root,
// the property keys set the root's, "components" and "children" are added to the root, and each
// override KEY is "[OBJECT/PATH/]Type.field[.key|.index...]" or "[OBJECT/PATH/]property" (the path
// from the piece's root, none for the root itself; see PieceOverride). Paths inside a piece that
// start with its root's name as the piece file writes it resolve into that placement first.
// A fault in the piece's file is reported there; a fault of an override where the scene writes it.
// Pieces placed inside each other may nest kMaxPieceDepth deep, and objects (counted across the
// pieces) kMaxObjectDepth deep; deeper is a fault where the next level is written, as a piece
// that places itself through others is (the message names the chain).
//
// Lifecycle calls are held back while building; Awake and OnEnable run afterwards, once every
// field is set (when the caller holds them back itself, as a scene load does, they run when it
// lets them).
class SceneLoader {
public:
    struct Result {
        std::vector<Ref<GameObject>> objects;    // the roots of "objects", in file order
        std::vector<Ref<GameObject>> templates;  // the roots of "templates", in file order
    };

    static constexpr const char* kTemplatesRootName = "Templates";
    static constexpr const char* kPiecesFolder = "prefabs";
    static constexpr std::size_t kMaxPieceDepth = 32;
    static constexpr std::size_t kMaxObjectDepth = 256;

    // A file below the content folder, e.g. "scenes/Main.json".
    static Result Load(const std::string& contentPath);
    static Result Build(const JsonDocument& document);

    // Every fault of a scene (or piece) file, for a content check: the build goes on past each
    // fault it can, and nothing it built is left or woken.
    struct Check {
        std::vector<ContentError> faults;
        std::vector<std::string> pieces;  // the pieces it places, nested ones too
    };
    static Check CheckFile(const std::string& contentPath);
    static Check CheckDocument(const JsonDocument& document);

    // The scene builder for SceneManager::SetBuilder: scene NAME is "scenes/NAME.json".
    static void BuildScene(Scene& scene, const std::string& name);
};

} // namespace engine
