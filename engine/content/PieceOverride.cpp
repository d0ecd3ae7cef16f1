/*
 * Turns the keys of a placed piece into PieceOverride records. Parse cuts a key at its last '/'
 * and then at its dots, and checks its form, property name and component type. Whether the object,
 * field and inner steps exist is found out later, when SceneBuild matches the records against the
 * piece it builds.
 */
#include "engine/content/PieceOverride.h"

#include <algorithm>
#include <iterator>

#include "engine/diag/Quote.h"
#include "engine/scene/Registry.h"

namespace engine {

namespace {
const char* const kObjectProperties[] = {"position", "rotation", "scale", "layer", "active"};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // Empty parts are kept: "a//b" gives three parts and "" gives one. For the last part,
        // substr stops at the end of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}
} // namespace

bool PieceOverride::IsObjectProperty(const std::string& name) {
    return std::find(std::begin(kObjectProperties), std::end(kObjectProperties), name) != std::end(kObjectProperties);
}

// The key is not checked here, so callers test it with IsObjectProperty first.
PieceOverride PieceOverride::RootProperty(const JsonMember& member) {
    PieceOverride o;
    o.field = member.key;
    o.written = member;
    return o;
}

PieceOverride PieceOverride::Parse(const JsonMember& member) {
    PieceOverride o;
    o.written = member;
    const std::string& key = member.key;
    const std::size_t slash = key.rfind('/');
    if (slash != std::string::npos) o.objectPath = key.substr(0, slash);
    const std::string target = slash == std::string::npos ? key : key.substr(slash + 1);
    // An empty path also splits into one empty part, so the slash test tells "position", which is
    // valid, from "/position", which is not.
    for (const std::string& part : Split(o.objectPath, '/'))
        if (slash != std::string::npos && part.empty()) member.Error("invalid object path in override " + Quote(key));
    const std::vector<std::string> steps = Split(target, '.');
    for (const std::string& step : steps)
        if (step.empty()) member.Error("invalid override " + Quote(key) + " (expected [OBJECT/PATH/]Type.field or [OBJECT/PATH/]property)");
    if (steps.size() == 1) {
        if (!IsObjectProperty(target))
            member.Error("override " + Quote(key) + " names no field: write Type.field, or one of position, rotation, scale, layer, active");
        o.field = target;
        return o;
    }
    o.component = steps[0];
    o.field = steps[1];
    o.inner.assign(steps.begin() + 2, steps.end());
    if (!ComponentRegistry::Find(o.component)) member.Error("unknown component type " + Quote(o.component) + " in override " + Quote(key));
    return o;
}

} // namespace engine
