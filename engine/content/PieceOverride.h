#pragma once
#include <string>
#include <vector>

#include "engine/content/JsonNode.h"

namespace engine {

// One entry of a placed piece's "overrides": "Head/Eyes/SpriteRenderer.order": 3. The key is the
// path of an object below the piece's root (none for the root itself), then after the last "/"
// either an object property (position, rotation, scale, layer, active) or Type.field, optionally
// followed by .key or .index steps into the field's value. The key's own faults are reported at it.
struct PieceOverride {
    std::string objectPath;          // "" for the piece's root
    std::string component;           // empty for an object property
    std::string field;               // the property, or the component's field ("enabled" too)
    std::vector<std::string> inner;  // steps into the field's value
    JsonMember written;
    bool objectFound = false;
    bool used = false;

    static PieceOverride Parse(const JsonMember& member);
    // For a key of the placement itself ("position": ...): an override of the root's property.
    static PieceOverride RootProperty(const JsonMember& member);
    static bool IsObjectProperty(const std::string& name);
};

} // namespace engine
