#include "engine/content/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/PieceOverride.h"
#include "engine/diag/Quote.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Registry.h"

namespace engine {

namespace {

[[maybe_unused]] const bool pieceLoader = [] {
    Assets::RegisterLoader<JsonDocument>([](const std::string& path) { return std::make_shared<JsonDocument>(JsonDocument::Load(path)); });
    return true;
}();

constexpr std::string_view kSceneKeys[] = {"objects", "templates"};
constexpr std::string_view kObjectKeys[] = {"name", "position", "rotation", "scale", "layer", "active", "components", "children"};
// An object's own properties, in the order they are set.
constexpr std::string_view kObjectProperties[] = {"position", "rotation", "scale", "layer", "active"};
constexpr std::string_view kPlacementKeys[] = {"prefab", "name", "position", "rotation", "scale", "layer", "active", "overrides", "components", "children"};

template <std::size_t N>
bool Known(const std::string_view (&keys)[N], std::string_view key) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

template <std::size_t N>
std::string List(const std::string_view (&keys)[N]) {
    std::string out;
    for (std::string_view k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

Vec2 ReadVec2(const JsonNode& node) {
    if (!node.IsArray() || node.Size() != 2 || !node.At(0).IsNumber() || !node.At(1).IsNumber())
        node.Error("expected [x, y], found " + node.KindName());
    return {node.At(0).AsFloat(), node.At(1).AsFloat()};
}

// Where a path ends among a set of roots, or why it does not.
struct PathMatch {
    GameObject* found = nullptr;
    bool ambiguous = false;
    std::string why;  // for a path that matches nothing or more than one
};

// One match among `count` candidates for `name`; two make the path ambiguous.
template <class At>
GameObject* Pick(std::size_t count, At candidate, std::string_view name, bool& ambiguous) {
    GameObject* found = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* c = candidate(i);
        if (c->IsDestroyed() || c->Name() != name) continue;
        if (found) {
            ambiguous = true;
            return nullptr;
        }
        found = c;
    }
    return found;
}

PathMatch FindPath(const std::vector<GameObject*>& roots, std::string_view path) {
    PathMatch m;
    GameObject* current = nullptr;
    std::size_t start = 0;  // of the part being looked for
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        GameObject* parent = current;
        current = parent ? Pick(parent->ChildCount(), [parent](std::size_t i) { return parent->Child(i); }, part, m.ambiguous)
                         : Pick(roots.size(), [&roots](std::size_t i) { return roots[i]; }, part, m.ambiguous);
        const std::string_view walked = path.substr(0, start ? start - 1 : 0);
        if (m.ambiguous) {
            m.why = "more than one object " + Quote(std::string(part)) + (walked.empty() ? "" : " under " + Quote(walked));
            return m;
        }
        if (!current) {
            if (!walked.empty()) m.why = Quote(walked) + " has no child " + Quote(std::string(part));
            return m;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    m.found = current;
    return m;
}

// The objects of a growing list by name, so that a path's first step is not a walk over every
// root (a scene of thousands of objects would pay for each reference in proportion to them).
// A name it does not know gives the whole list: an object renamed since is still found.
class RootIndex {
public:
    explicit RootIndex(const std::vector<GameObject*>& roots) : roots_(roots) {}
    const std::vector<GameObject*>& Named(std::string_view name) {
        if (indexed_ != roots_.size()) {
            byName_.clear();
            for (GameObject* o : roots_) byName_[o->Name()].push_back(o);
            indexed_ = roots_.size();
        }
        auto it = byName_.find(std::string(name));
        return it != byName_.end() ? it->second : roots_;
    }

private:
    const std::vector<GameObject*>& roots_;
    std::size_t indexed_ = ~std::size_t(0);
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
};

// A placed piece while it is built: its overrides, and where its root sits on the build path.
struct Placement {
    std::string piece;
    std::size_t depth = 0;  // index of the root's name in the build path
    std::vector<PieceOverride> overrides;
};

// An object whose own names are tried first when a path inside it starts with `writtenName`:
// a template, or a placed piece (whose files name their root as the piece's file does).
struct Scope {
    GameObject* root;
    std::string writtenName;
};

// One build of one scene file. Field codecs see plain JSON values (the document's own, or here
// when overrides change them); each one's position is kept, so whatever a codec rejects is
// reported where it was written.
class SceneBuild final : public LoadContext {
public:
    // With `faults`, every fault is kept there and the build goes on past it, and nothing is
    // left standing afterwards.
    SceneBuild(const JsonDocument& document, std::vector<ContentError>* faults) : document_(document), faults_(faults) {}

    SceneLoader::Result Run();
    std::vector<std::string> PiecesPlaced() const {
        std::vector<std::string> names;
        for (const auto& [name, document] : pieces_) names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    void Defer(std::function<void()> fn) override { deferred_.push_back({scopes_, std::move(fn)}); }
    GameObject* ResolveObject(const nlohmann::json& at, const std::string& path) override;
    std::shared_ptr<void> LoadAsset(std::type_index type, const nlohmann::json& at, const std::string& path) override;

protected:
    void Raise(const nlohmann::json& at, const std::string& message) override {
        // The latest entry for an address counts: a value laid over another takes its place.
        auto it = std::find_if(positions_.rbegin(), positions_.rend(), [&](const auto& p) { return p.first == &at; });
        const Written w = it != positions_.rend() ? it->second : fallback_;
        throw ContentError(w.file ? *w.file : document_.FileName(), w.pos.line, w.pos.column, message);
    }

private:
    struct Deferred {
        std::vector<Scope> scopes;
        std::function<void()> fn;
    };
    struct Written {
        const std::string* file = nullptr;  // owned by the document, which outlives the build
        JsonPos pos;
    };
    // How an object is being made: as a template's root, and as the root of placed pieces (a
    // piece's root may place another piece), outermost first. Each placement may rename the
    // root and add components and children; the outermost name counts.
    struct Making {
        bool templateRoot = false;
        std::vector<const JsonNode*> placements;
    };

    void TakeBack();  // destroys what was built, before anything woke
    GameObject* BuildObject(const JsonNode& node, GameObject* parent, Making making);
    GameObject* Place(const JsonNode& node, GameObject* parent, Making making);
    const JsonDocument& Piece(const JsonNode& nameNode);
    void SetProperty(GameObject& object, const std::string& key, const JsonNode& value);
    void BuildComponent(const JsonNode& node, GameObject& object, std::vector<PieceOverride*> overrides);
    std::vector<PieceOverride*> OverridesHere(bool properties, const std::string& component);
    bool PathBelowIs(std::size_t depth, std::string_view objectPath) const;
    const nlohmann::json& Plain(const JsonNode* own, const std::vector<PieceOverride*>& overrides);
    void MapPositions(const JsonNode& node, const nlohmann::json& value);

    // Runs `step`; a fault in it is kept when collecting, else it ends the build.
    template <class F>
    void Guard(F&& step) {
        try {
            step();
        } catch (const ContentError& e) {
            if (!faults_) throw;
            faults_->push_back(e);
        }
    }
    // Takes back what a step pushed, also when the step fails and the build goes on.
    template <class F>
    struct OnExit {
        F undo;
        ~OnExit() { undo(); }
    };
    template <class F>
    OnExit(F) -> OnExit<F>; // clang 14 deduces no aggregate's arguments by itself

    const JsonDocument& document_;
    std::vector<ContentError>* faults_;
    std::deque<nlohmann::json> plain_;  // values with overrides; a deque: they keep their address
    std::vector<std::pair<const nlohmann::json*, Written>> positions_;  // searched only for a fault
    Written fallback_;
    std::vector<Scope> scopes_;     // innermost last
    std::deque<Placement> placements_;  // innermost last; a deque: overrides are pointed at while more are placed
    std::vector<std::string> path_;  // names from the built root down to the object being built
    std::unordered_map<std::string, std::shared_ptr<JsonDocument>> pieces_;
    std::vector<Deferred> deferred_;
    std::vector<GameObject*> objects_;
    std::vector<GameObject*> templates_;
    RootIndex objectIndex_{objects_}, templateIndex_{templates_};
    std::vector<GameObject*> created_;  // every root this build made, to take back on failure
};

SceneLoader::Result SceneBuild::Run() {
    const JsonNode root = document_.Root();
    root.ExpectObject();
    for (const JsonMember& m : root.Members())
        if (!Known(kSceneKeys, m.key)) m.Error("unknown key " + Quote(m.key) + " of a scene (known: " + List(kSceneKeys) + ")");
    const JsonNode objects = root.Get("objects");
    const JsonNode templates = root.Get("templates");
    if (objects) objects.ExpectArray();
    if (templates) templates.ExpectArray();

    Lifecycle::Suspend();
    try {
        for (const JsonNode& o : objects.Items()) Guard([&] { objects_.push_back(BuildObject(o, nullptr, {})); });
        if (templates.Size() > 0) {
            GameObject* holder = GameObject::Create(SceneLoader::kTemplatesRootName);
            created_.push_back(holder);
            holder->SetActive(false);
            for (const JsonNode& t : templates.Items())
                Guard([&] { templates_.push_back(BuildObject(t, holder, {.templateRoot = true, .placements = {}})); });
        }
        // References last, once every object of the file exists. Index loop: a resolution may defer more.
        for (std::size_t i = 0; i < deferred_.size(); ++i) {
            scopes_ = deferred_[i].scopes;
            std::function<void()> fn = std::move(deferred_[i].fn);
            Guard(fn);
        }
        scopes_.clear();
    } catch (...) {
        TakeBack();
        throw;
    }
    if (faults_) {  // a check keeps nothing it built
        TakeBack();
        return {};
    }
    Lifecycle::Resume();
    for (GameObject* o : created_) Lifecycle::Sync(*o);

    SceneLoader::Result result;
    for (GameObject* o : objects_) result.objects.emplace_back(o);
    for (GameObject* t : templates_) result.templates.emplace_back(t);
    return result;
}

void SceneBuild::TakeBack() {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) Object::DestroyImmediate(*it);
    Lifecycle::Resume();
}

GameObject* SceneBuild::BuildObject(const JsonNode& node, GameObject* parent, Making making) {
    node.ExpectObject();
    if (path_.size() >= SceneLoader::kMaxObjectDepth)
        node.Error("objects nest more than " + std::to_string(SceneLoader::kMaxObjectDepth) + " deep");
    if (node.Has("prefab")) return Place(node, parent, std::move(making));
    JsonNode properties[std::size(kObjectProperties)];  // picked up in the same pass over the keys
    for (const JsonMember& m : node.Members()) {
        if (!Known(kObjectKeys, m.key))
            m.Error("unknown key " + Quote(m.key) + " of an object (known: " + List(kObjectKeys) + "; or \"prefab\" to place a piece)");
        for (std::size_t i = 0; i < std::size(kObjectProperties); ++i)
            if (m.key == kObjectProperties[i]) properties[i] = m.value;
    }
    JsonNode nameNode = node.Require("name");
    for (auto p = making.placements.rbegin(); p != making.placements.rend(); ++p)
        if (const JsonNode renamed = (*p)->Get("name")) nameNode = renamed;
    const std::string& name = nameNode.AsString();
    if (name.empty()) nameNode.Error("an object needs a name");
    if (name.find('/') != std::string::npos) nameNode.Error("object names may not contain '/' (it separates a path)");

    GameObject* object = GameObject::Create(name, parent);
    if (!parent) created_.push_back(object);
    const std::size_t scopeCount = scopes_.size();
    const std::size_t depth = path_.size();
    OnExit restore{[&] {
        path_.resize(depth);
        scopes_.resize(scopeCount);
    }};
    if (making.templateRoot) scopes_.push_back({object, name});
    // Each piece file names the root its own way: the innermost by its "name", the others by
    // the "name" their placement gives it.
    if (!making.placements.empty()) {
        scopes_.push_back({object, node.Get("name").AsString()});
        for (auto p = making.placements.rbegin(); p != making.placements.rend(); ++p)
            if (const JsonNode renamed = (*p)->Get("name")) scopes_.push_back({object, renamed.AsString()});
    }
    path_.push_back(name);

    for (std::size_t i = 0; i < std::size(kObjectProperties); ++i)
        if (properties[i]) Guard([&] { SetProperty(*object, std::string(kObjectProperties[i]), properties[i]); });
    for (PieceOverride* o : OverridesHere(true, "")) Guard([&] { SetProperty(*object, o->field, o->written.value); });

    auto buildComponents = [&](const JsonNode& from) {
        const JsonNode components = from.Get("components");
        if (!components) return;
        components.ExpectArray();
        for (const JsonNode& c : components.Items()) Guard([&] {
            c.ExpectObject();
            const std::string& type = c.Require("type").AsString();
            std::vector<PieceOverride*> overrides = OverridesHere(false, type);
            if (!overrides.empty())
                for (const JsonNode& other : components.Items())
                    if (other.Get("type").ToJson() == type && other.Pos() != c.Pos())
                        overrides.front()->written.Error(Quote(overrides.front()->written.key) + ": the object has more than one " + type);
            BuildComponent(c, *object, std::move(overrides));
        });
    };
    buildComponents(node);
    for (auto p = making.placements.rbegin(); p != making.placements.rend(); ++p) buildComponents(**p);
    auto buildChildren = [&](const JsonNode& from) {
        const JsonNode children = from.Get("children");
        if (!children) return;
        children.ExpectArray();
        for (const JsonNode& child : children.Items()) Guard([&] { BuildObject(child, object, {}); });
    };
    buildChildren(node);
    for (auto p = making.placements.rbegin(); p != making.placements.rend(); ++p) buildChildren(**p);

    return object;
}

GameObject* SceneBuild::Place(const JsonNode& node, GameObject* parent, Making making) {
    for (const JsonMember& m : node.Members())
        if (!Known(kPlacementKeys, m.key))
            m.Error("unknown key " + Quote(m.key) + " of a placed piece (known: " + List(kPlacementKeys) + ")");
    const JsonNode nameNode = node.Require("prefab");
    const std::string& piece = nameNode.AsString();
    // The pieces being placed, from the `from`th, then this one: "A" → "B" → "A".
    auto chain = [&](std::size_t from) {
        std::string text;
        const std::size_t count = placements_.size() - from;
        for (std::size_t i = from; i < placements_.size(); ++i) {
            // A long chain keeps its ends.
            if (count > 8 && i == from + 3) {
                text += "… → ";
                i = placements_.size() - 4;
                continue;
            }
            text += Quote(placements_[i].piece) + " → ";
        }
        return text + Quote(piece);
    };
    for (std::size_t i = 0; i < placements_.size(); ++i)
        if (placements_[i].piece == piece)
            nameNode.Error(i + 1 == placements_.size() ? "piece " + Quote(piece) + " places itself"
                                                       : "pieces place each other in a loop: " + chain(i));
    if (placements_.size() >= SceneLoader::kMaxPieceDepth)
        nameNode.Error("pieces nest more than " + std::to_string(SceneLoader::kMaxPieceDepth) + " deep: " + chain(0));
    const JsonDocument& document = Piece(nameNode);

    Placement& placement = placements_.emplace_back();
    OnExit pop{[&] { placements_.pop_back(); }};
    placement.piece = piece;
    placement.depth = path_.size();
    for (const JsonMember& m : node.Members())
        if (PieceOverride::IsObjectProperty(m.key)) placement.overrides.push_back(PieceOverride::RootProperty(m));
    if (const JsonNode overrides = node.Get("overrides")) {
        overrides.ExpectObject();
        for (const JsonMember& m : overrides.Members()) Guard([&] { placement.overrides.push_back(PieceOverride::Parse(m)); });
    }

    making.placements.push_back(&node);
    GameObject* object = BuildObject(document.Root(), parent, making);
    for (const PieceOverride& o : placement.overrides) Guard([&] {
        if (!o.objectFound) o.written.Error("piece " + Quote(piece) + " has no object " + Quote(o.objectPath));
        if (!o.used)
            o.written.Error(Quote((o.objectPath.empty() ? piece : o.objectPath)) + " of piece " + Quote(piece) + " has no " + o.component);
    });
    return object;
}

const JsonDocument& SceneBuild::Piece(const JsonNode& nameNode) {
    const std::string& name = nameNode.AsString();
    if (auto it = pieces_.find(name); it != pieces_.end()) return *it->second;
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        nameNode.Error("invalid piece name " + Quote(name) + " (a file name under prefabs/, without \".json\")");
    try {
        // Through the asset cache: a piece is read once however many scenes place it.
        auto document = Assets::Load<JsonDocument>(std::string(SceneLoader::kPiecesFolder) + "/" + name + ".json");
        return *pieces_.emplace(name, std::move(document)).first->second;
    } catch (const ContentError& e) {
        if (e.HasPosition()) throw;  // a fault inside the piece's own file
        nameNode.Error("no piece " + Quote(name) + ": " + e.what());
    }
}

void SceneBuild::SetProperty(GameObject& object, const std::string& key, const JsonNode& value) {
    Transform& transform = object.GetTransform();
    if (key == "position") {
        transform.SetLocalPosition(ReadVec2(value));
    } else if (key == "rotation") {
        transform.SetLocalRotation(value.AsFloat());
    } else if (key == "scale") {
        if (value.IsNumber()) transform.SetLocalScale({value.AsFloat(), value.AsFloat()});
        else transform.SetLocalScale(ReadVec2(value));
    } else if (key == "layer") {
        int layer;
        if (value.IsNumber()) {
            layer = value.AsInt();
            if (layer < 0 || layer >= Layers::kCount) value.Error("layers are 0 to " + std::to_string(Layers::kCount - 1));
        } else {
            layer = Layers::NameToLayer(value.AsString());
            if (layer < 0) value.Error("no layer left for " + Quote(value.AsString()) + " (all " + std::to_string(Layers::kCount) + " are named)");
        }
        object.SetLayer(layer);
    } else if (key == "active") {
        object.SetActive(value.AsBool());
    }
}

// The overrides of every placement being built that aim at the object being built: its
// properties, or one of its components. Innermost placement first, so an outer one has the last word.
std::vector<PieceOverride*> SceneBuild::OverridesHere(bool properties, const std::string& component) {
    std::vector<PieceOverride*> out;
    for (auto p = placements_.rbegin(); p != placements_.rend(); ++p) {
        for (PieceOverride& o : p->overrides) {
            if (!PathBelowIs(p->depth, o.objectPath)) continue;
            o.objectFound = true;
            if (properties ? !o.component.empty() : o.component != component) continue;
            o.used = true;
            out.push_back(&o);
        }
    }
    return out;
}

// Whether the names of the build path below `depth` joined by "/" are `objectPath`.
bool SceneBuild::PathBelowIs(std::size_t depth, std::string_view objectPath) const {
    for (std::size_t i = depth + 1; i < path_.size(); ++i) {
        if (i > depth + 1) {
            if (objectPath.empty() || objectPath.front() != '/') return false;
            objectPath.remove_prefix(1);
        }
        if (!objectPath.starts_with(path_[i])) return false;
        objectPath.remove_prefix(path_[i].size());
    }
    return objectPath.empty();
}

void SceneBuild::BuildComponent(const JsonNode& node, GameObject& object, std::vector<PieceOverride*> overrides) {
    const JsonNode typeNode = node.Require("type");
    const std::string& typeName = typeNode.AsString();
    const TypeInfo* info = ComponentRegistry::Find(typeName);
    if (!info) typeNode.Error("unknown component type " + Quote(typeName));
    std::unique_ptr<Component> made = ComponentRegistry::Create(*info);
    if (!made) typeNode.Error("component type " + Quote(typeName) + " cannot be placed in a scene");
    JsonNode enabled = node.Get("enabled");
    for (PieceOverride* o : overrides)
        if (o->field == "enabled" && o->inner.empty()) enabled = o->written.value;
    if (enabled) made->SetEnabled(enabled.AsBool());
    Component* component = object.AddComponent(std::move(made));

    auto findField = [&](const std::string& name, const auto& onUnknown) {
        const FieldInfo* field = info->FindField(name);
        if (!field) {
            std::string known;
            for (const FieldInfo& f : info->fields) known += (known.empty() ? "" : ", ") + f.name;
            onUnknown("unknown field " + Quote(name) + " of " + typeName + (known.empty() ? " (it has none)" : " (fields: " + known + ")"));
        }
        return field;
    };
    // The fields in the order written, the piece's first, then those only its placements set.
    struct Setting {
        const FieldInfo* field;
        JsonNode own;
        std::vector<PieceOverride*> overrides;
        JsonNode at;  // where the value that counts was written
    };
    std::vector<Setting> settings;
    settings.reserve(node.Size() + overrides.size());
    for (const JsonMember& m : node.Members()) Guard([&] {
        if (m.key == "type" || m.key == "enabled") return;
        const FieldInfo* field = findField(m.key, [&](const std::string& why) { m.Error(why); });
        settings.push_back({field, m.value, {}, m.value});
    });
    for (PieceOverride* o : overrides) Guard([&] {
        if (o->field == "enabled") {
            if (!o->inner.empty()) o->written.Error("\"enabled\" is true or false, it has no parts");
            return;
        }
        const FieldInfo* field = findField(o->field, [&](const std::string& why) { o->written.Error(why); });
        auto s = std::find_if(settings.begin(), settings.end(), [&](const Setting& s) { return s.field == field; });
        if (s == settings.end()) {
            if (!o->inner.empty()) o->written.Error(Quote(o->written.key) + " steps into " + typeName + "." + o->field + ", which the piece does not set");
            s = settings.insert(settings.end(), {field, JsonNode(), {}, o->written.value});
        }
        s->overrides.push_back(o);
        if (o->inner.empty()) s->at = o->written.value;
    });
    for (const Setting& s : settings) Guard([&] {
        const nlohmann::json& value = Plain(s.own ? &s.own : nullptr, s.overrides);
        fallback_ = {&s.at.FileName(), s.at.Pos()};
        try {
            s.field->load(component, value, *this);
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& e) {
            // A codec that trips over a value it did not check is still the value's fault.
            s.at.Error("cannot read field " + Quote(s.field->name) + ": " + e.what());
        }
    });
    for (const CheckInfo& rule : info->checks) {
        std::string fault = rule.check(component);
        if (fault.empty()) continue;
        auto s = std::find_if(settings.begin(), settings.end(), [&](const Setting& s) { return s.field->name == rule.field; });
        (s != settings.end() ? s->at : typeNode).Error(typeName + "." + rule.field + ": " + fault);
    }
}

// A field's value as the codecs see it: the piece's own value with the overrides laid over it.
const nlohmann::json& SceneBuild::Plain(const JsonNode* own, const std::vector<PieceOverride*>& overrides) {
    if (own && overrides.empty()) {
        const nlohmann::json& kept = own->Plain();
        MapPositions(*own, kept);
        return kept;
    }
    nlohmann::json& value = plain_.emplace_back(own ? own->Plain() : nlohmann::json());
    if (own) MapPositions(*own, value);
    for (PieceOverride* o : overrides) {
        nlohmann::json* slot = &value;
        for (const std::string& step : o->inner) {
            if (slot->is_object() && slot->contains(step)) {
                slot = &(*slot)[step];
            } else if (slot->is_array() && !step.empty() && step.size() <= 9 && // longer: past any list
                       step.find_first_not_of("0123456789") == std::string::npos && std::stoul(step) < slot->size()) {
                slot = &(*slot)[std::stoul(step)];
            } else {
                o->written.Error(Quote(o->written.key) + ": the value has no " + Quote(step));
            }
        }
        *slot = o->written.value.ToJson();
        MapPositions(o->written.value, *slot);
    }
    return value;
}

void SceneBuild::MapPositions(const JsonNode& node, const nlohmann::json& value) {
    positions_.push_back({&value, {&node.FileName(), node.Pos()}});
    if (node.IsArray()) {
        for (std::size_t i = 0; i < node.Size(); ++i) MapPositions(node.At(i), value[i]);
    } else if (node.IsObject()) {
        for (const JsonMember& m : node.Members()) MapPositions(m.value, *value.find(m.key));
    }
}

GameObject* SceneBuild::ResolveObject(const nlohmann::json& at, const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
        Fail(at, "invalid object path " + Quote(path));
    std::string why; // the first reason a search gave for missing
    auto search = [&](const std::vector<GameObject*>& roots, std::string_view p) {
        PathMatch m = FindPath(roots, p);
        if (m.ambiguous) Fail(at, "object path " + Quote(path) + " is ambiguous: " + m.why);
        if (why.empty()) why = m.why;
        return m.found;
    };
    // Inside a template or a placed piece its own objects come first, so a copy's references
    // point into the copy and a piece placed twice refers into each placement.
    const std::string_view first = std::string_view(path).substr(0, path.find('/'));
    for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s) {
        if (first != s->writtenName) continue;
        const std::string inside = s->root->Name() + path.substr(first.size());
        if (GameObject* found = search({s->root}, inside)) return found;
    }
    if (GameObject* found = search(objectIndex_.Named(first), path)) return found;
    if (GameObject* found = search(templateIndex_.Named(first), path)) return found;
    // Objects that outlive scene loads are there for everyone.
    if (GameObject* kept = GameObject::Find(path)) return kept;
    Fail(at, "no object " + Quote(path) + (why.empty() ? "" : " (" + why + ")"));
}

std::shared_ptr<void> SceneBuild::LoadAsset(std::type_index type, const nlohmann::json& at, const std::string& path) {
    try {
        return Assets::Load(type, path);
    } catch (const ContentError& e) {
        // A fault inside the asset's own file is best shown where it is.
        if (e.HasPosition()) throw;
        Fail(at, Quote(path) + ": " + e.Message());
    }
}

} // namespace

SceneLoader::Result SceneLoader::Build(const JsonDocument& document) { return SceneBuild(document, nullptr).Run(); }

SceneLoader::Check SceneLoader::CheckDocument(const JsonDocument& document) {
    Check check;
    SceneBuild build(document, &check.faults);
    try {
        build.Run();
    } catch (const ContentError& e) {
        check.faults.push_back(e);  // one the build cannot go on past: the file's outline
    }
    check.pieces = build.PiecesPlaced();
    return check;
}

SceneLoader::Check SceneLoader::CheckFile(const std::string& contentPath) {
    try {
        return CheckDocument(JsonDocument::Load(contentPath));
    } catch (const ContentError& e) {
        return {{e}, {}};
    }
}

SceneLoader::Result SceneLoader::Load(const std::string& contentPath) { return Build(JsonDocument::Load(contentPath)); }

void SceneLoader::BuildScene(Scene&, const std::string& name) { Load("scenes/" + name + ".json"); }

} // namespace engine
