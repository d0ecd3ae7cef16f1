/*
 * Turns JSON documents into clips and controllers by descending from controller to layer, state,
 * clip, then tracks and events. Keys are checked against a list before the values are read, by the
 * reader itself or by its caller. Faults go through Error, which must not return: the code after
 * it relies on that. A state's clip is loaded from its own file through Assets or read in place by
 * ReadClipFields, which also serves clip files.
 */
#include "engine/animation/AnimationReader.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/diag/Quote.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Clip lengths and key times are written by hand: a key at the end may carry rounding.
constexpr float kTimeSlack = 1e-4f;

// Turns a misspelt optional key into an error; without this it would be ignored and the default
// used. The error is raised on the member, so it points at the offending key.
void AllowOnly(const JsonNode& object, std::initializer_list<std::string_view> keys) {
    object.ExpectObject();
    for (const JsonMember& m : object.Members())
        if (std::find(keys.begin(), keys.end(), m.key) == keys.end()) m.Error("unknown key " + Quote(m.key));
}

struct PropertyName {
    std::string_view name;
    AnimatedProperty property;
};

// ReadProperty matches against this table and lists it in its error, so a new property becomes
// readable with a row here. Animator::Apply needs a case for it too, or it is handled as a color
// channel.
constexpr PropertyName kProperties[] = {
    {"localPosition.x", AnimatedProperty::LocalPositionX}, {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localRotation", AnimatedProperty::LocalRotation},    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},       {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},                 {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},                 {"active", AnimatedProperty::Active},
    {"sprite", AnimatedProperty::Sprite},
};

AnimatedProperty ReadProperty(const JsonNode& node) {
    const std::string& name = node.AsString();
    for (const PropertyName& p : kProperties)
        if (p.name == name) return p.property;
    std::string known;
    for (const PropertyName& p : kProperties) known += (known.empty() ? "" : ", ") + std::string(p.name);
    node.Error("unknown property " + Quote(name) + " (one of " + known + ")");
}

// Equal times pass, which is how a curve makes a jump. With a length of 1, a time of 1.00005 is
// within the slack and comes back as 1, while 1.001 is an error. The key loop passes the clamped
// result on as `earliest`, so 1.00005 followed by 1 is still in order.
float ReadTime(const JsonNode& node, float length, float earliest) {
    float t = node.AsFloat();
    if (t < 0) node.Error("a time cannot be negative");
    if (t > length + kTimeSlack) node.Error("time " + node.ToJson().dump() + " is past the clip's length");
    if (t < earliest) node.Error("times must be in order");
    return std::min(t, length);
}

std::shared_ptr<Sprite> ReadSprite(const JsonNode& node) {
    if (node.IsNull()) return nullptr;
    const std::string& path = node.AsString();
    try {
        return Assets::Load<Sprite>(path);
    } catch (const ContentError& e) {
        // Raised again on this node, so the message points at the key in the animation file and
        // keeps the loader's reason.
        node.Error("cannot load sprite " + Quote(path) + ": " + e.Message());
    }
}

// Sprite keys go to `sprites` and leave the curve without keys; other properties go to the curve
// as numbers, `active` as 1 or 0.
AnimationTrack ReadTrack(const JsonNode& node, float length) {
    AllowOnly(node, {"path", "property", "interpolation", "keys"});
    AnimationTrack track;
    if (JsonNode path = node.Get("path")) track.path = path.AsString();
    track.property = ReadProperty(node.Require("property"));
    const bool alwaysStepped = track.property == AnimatedProperty::Active || track.property == AnimatedProperty::Sprite;

    auto interpolation = AnimationCurve::Interpolation::Linear;
    if (JsonNode in = node.Get("interpolation")) {
        const std::string& name = in.AsString();
        // An explicit "linear" is refused for `active` and `sprite`; leaving the field out is
        // fine, since they are made stepped below.
        if (name == "stepped") interpolation = AnimationCurve::Interpolation::Stepped;
        else if (name != "linear") in.Error("interpolation is \"linear\" or \"stepped\"");
        else if (alwaysStepped) in.Error(Quote(node.Get("property").AsString()) + " can only be stepped");
    }
    // Read linearly, `active` keys of true at 0 and false at 1 would switch off midway, where the
    // value falls below Apply's 0.5 limit, not at the second key.
    if (alwaysStepped) interpolation = AnimationCurve::Interpolation::Stepped;

    const JsonNode keysNode = node.Require("keys");
    keysNode.ExpectArray();
    if (keysNode.Size() == 0) keysNode.Error("a track needs at least one key");
    std::vector<AnimationCurve::Key> keys;
    float earliest = 0;
    for (const JsonNode& key : keysNode.Items()) {
        key.ExpectArray();
        if (key.Size() != 2) key.Error("a key is [time, value]");
        float time = ReadTime(key.At(0), length, earliest);
        earliest = time;
        const JsonNode value = key.At(1);
        switch (track.property) {
        case AnimatedProperty::Sprite: track.sprites.push_back({time, ReadSprite(value)}); break;
        case AnimatedProperty::Active: keys.push_back({time, value.AsBool() ? 1.0f : 0.0f}); break;
        default: keys.push_back({time, value.AsFloat()}); break;
        }
    }
    track.curve = AnimationCurve(std::move(keys), interpolation);
    return track;
}

// The operation's argKind decides how the JSON value is read. Kind 0 means no argument and ends in
// the error, as does an unlisted kind.
OpArg ReadArg(const JsonNode& node, const OpInfo& op) {
    switch (op.argKind) {
    case 1: return node.AsBool();
    case 2: return node.AsInt();
    case 3: return node.AsFloat();
    case 4: return node.AsString();
    default: node.Error(op.name + " takes no argument");
    }
}

AnimationEvent ReadEvent(const JsonNode& node, float length) {
    AllowOnly(node, {"time", "component", "call", "arg"});
    AnimationEvent event;
    // The lower bound is 0 because events may be listed in any order; ReadClipFields sorts them.
    event.time = ReadTime(node.Require("time"), length, 0);
    const JsonNode typeNode = node.Require("component");
    event.type = ComponentRegistry::Find(typeNode.AsString());
    if (!event.type) typeNode.Error("unknown component type " + Quote(typeNode.AsString()));
    const JsonNode callNode = node.Require("call");
    event.op = event.type->FindOp(callNode.AsString());
    if (!event.op) callNode.Error(event.type->name + " has no operation " + Quote(callNode.AsString()));
    if (JsonNode arg = node.Get("arg")) event.arg = ReadArg(arg, *event.op);
    else if (event.op->argKind != 0) node.Error(event.op->name + " needs an \"arg\"");
    return event;
}

// The clip's own fields of `node`, which may hold others (a state's) that the caller checks.
std::shared_ptr<AnimationClip> ReadClipFields(const JsonNode& node) {
    auto clip = std::make_shared<AnimationClip>();
    clip->source = node.FileName();
    const JsonNode lengthNode = node.Require("length");
    clip->length = lengthNode.AsFloat();
    // Written as a negated test so that NaN fails too. Animator::NormalizedTime divides by the
    // length.
    if (!(clip->length > 0)) lengthNode.Error("a clip's length must be more than 0 seconds");
    if (JsonNode loop = node.Get("loop")) clip->loop = loop.AsBool();
    if (JsonNode tracks = node.Get("tracks"))
        for (const JsonNode& t : tracks.ExpectArray().Items()) clip->tracks.push_back(ReadTrack(t, clip->length));
    if (JsonNode events = node.Get("events"))
        for (const JsonNode& e : events.ExpectArray().Items()) clip->events.push_back(ReadEvent(e, clip->length));
    // Stable, so events at the same time keep their file order: times 0.5, 0.2, 0.5 become 0.2,
    // then the two at 0.5 as written.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

// The presence of "clip" picks the form, and the key lists keep the forms apart: "length" beside
// "clip" is an unknown key.
AnimatorState ReadState(const JsonNode& node) {
    AnimatorState state;
    if (node.Has("clip")) {
        AllowOnly(node, {"name", "speed", "clip"});
        const JsonNode clipNode = node.Get("clip");
        const std::string& path = clipNode.AsString();
        try {
            state.clip = Assets::Load<AnimationClip>(path);
        } catch (const ContentError& e) {
            if (e.HasPosition()) throw;  // the fault is inside the clip's own file
            clipNode.Error("cannot load clip " + Quote(path) + ": " + e.Message());
        }
    } else {
        AllowOnly(node, {"name", "speed", "length", "loop", "tracks", "events"});
        if (!node.Has("length")) node.Error("a state needs a \"clip\" file or a clip of its own with a \"length\"");
        state.clip = ReadClipFields(node);
    }
    const JsonNode nameNode = node.Require("name");
    state.name = nameNode.AsString();
    // CurrentState returns an empty string for a layer that plays nothing, so no state may share
    // that name.
    if (state.name.empty()) nameNode.Error("a state needs a name");
    if (JsonNode speed = node.Get("speed")) state.speed = speed.AsFloat();
    return state;
}

AnimatorLayer ReadLayer(const JsonNode& node, std::string name) {
    AnimatorLayer layer;
    layer.name = std::move(name);
    const JsonNode states = node.Require("states");
    for (const JsonNode& s : states.ExpectArray().Items()) {
        AnimatorState state = ReadState(s);
        // FindState returns the first match, so a second state of that name could not be reached.
        if (layer.FindState(state.name)) s.Get("name").Error("a second state named " + Quote(state.name));
        layer.states.push_back(std::move(state));
    }
    // Checked after the states are read, since it must name one of them. Left out, it stays empty
    // and Animator::Start skips the layer.
    if (JsonNode def = node.Get("defaultState")) {
        layer.defaultState = def.AsString();
        if (!layer.FindState(layer.defaultState)) def.Error("no state named " + Quote(layer.defaultState));
    }
    return layer;
}

} // namespace

std::shared_ptr<AnimatorController> AnimationReader::ReadController(const JsonDocument& document) {
    const JsonNode root = document.Root();
    auto controller = std::make_shared<AnimatorController>();
    controller->source = document.FileName();
    if (root.ExpectObject().Has("layers")) {
        // With "layers" present, "states" or "defaultState" at the top level is an unknown key.
        AllowOnly(root, {"layers"});
        const JsonNode layers = root.Get("layers");
        if (layers.ExpectArray().Size() == 0) layers.Error("a controller needs at least one layer");
        for (const JsonNode& l : layers.Items()) {
            AllowOnly(l, {"name", "defaultState", "states"});
            const JsonNode nameNode = l.Require("name");
            for (const AnimatorLayer& other : controller->layers)
                if (other.name == nameNode.AsString()) nameNode.Error("a second layer named " + Quote(other.name));
            controller->layers.push_back(ReadLayer(l, nameNode.AsString()));
        }
    } else {
        AllowOnly(root, {"defaultState", "states"});
        controller->layers.push_back(ReadLayer(root, "Base Layer"));
    }
    return controller;
}

std::shared_ptr<AnimationClip> AnimationReader::ReadClip(const JsonDocument& document) {
    const JsonNode root = document.Root();
    AllowOnly(root, {"length", "loop", "tracks", "events"});
    return ReadClipFields(root);
}

std::shared_ptr<AnimatorController> AnimationReader::LoadController(const std::string& contentPath) {
    return ReadController(JsonDocument::Load(contentPath));
}

std::shared_ptr<AnimationClip> AnimationReader::LoadClip(const std::string& contentPath) {
    return ReadClip(JsonDocument::Load(contentPath));
}

} // namespace engine
