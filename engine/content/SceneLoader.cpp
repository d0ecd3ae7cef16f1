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
#include "engine/scene/Layers.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Registry.h"

namespace engine {

namespace {

const char* const kSceneKeys[] = {"objects", "templates"};
const char* const kObjectKeys[] = {"name", "position", "rotation", "scale", "layer", "active", "components", "children"};

template <std::size_t N>
bool Known(const char* const (&keys)[N], const std::string& key) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

template <std::size_t N>
std::string List(const char* const (&keys)[N]) {
    std::string out;
    for (const char* k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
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

// One match among `candidates` for `name`; two make the path ambiguous.
GameObject* Pick(const std::vector<GameObject*>& candidates, std::string_view name, bool& ambiguous) {
    GameObject* found = nullptr;
    for (GameObject* c : candidates) {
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
    std::vector<GameObject*> candidates = roots;
    GameObject* current = nullptr;
    std::string walked;
    for (;;) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = Pick(candidates, part, m.ambiguous);
        if (m.ambiguous) {
            m.why = "more than one object \"" + std::string(part) + "\"" + (walked.empty() ? "" : " under \"" + walked + "\"");
            return m;
        }
        if (!current) {
            if (!walked.empty()) m.why = "\"" + walked + "\" has no child \"" + std::string(part) + "\"";
            return m;
        }
        walked += (walked.empty() ? "" : "/") + std::string(part);
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
        candidates.clear();
        for (std::size_t i = 0; i < current->ChildCount(); ++i) candidates.push_back(current->Child(i));
    }
    m.found = current;
    return m;
}

// The objects of a growing list by name, so that a path's first step is not a walk over every
// root (a scene of thousands of objects would pay for each reference in proportion to them).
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
        return it != byName_.end() ? it->second : none_;
    }

private:
    const std::vector<GameObject*>& roots_;
    std::size_t indexed_ = ~std::size_t(0);
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
    const std::vector<GameObject*> none_;
};

// One build of one scene file. Field codecs see plain JSON values; every value handed to them is
// kept here with its position, so whatever a codec rejects is reported where it was written.
class SceneBuild final : public LoadContext {
public:
    explicit SceneBuild(const JsonDocument& document) : document_(document) {}

    SceneLoader::Result Run();

    void Defer(std::function<void()> fn) override { deferred_.push_back({scope_, std::move(fn)}); }
    GameObject* ResolveObject(const nlohmann::json& at, const std::string& path) override;
    std::shared_ptr<void> LoadAsset(std::type_index type, const nlohmann::json& at, const std::string& path) override;

protected:
    void Raise(const nlohmann::json& at, const std::string& message) override {
        auto it = positions_.find(&at);
        const JsonPos p = it != positions_.end() ? it->second : fallback_;
        throw ContentError(document_.FileName(), p.line, p.column, message);
    }

private:
    struct Deferred {
        GameObject* scope;
        std::function<void()> fn;
    };

    GameObject* BuildObject(const JsonNode& node, GameObject* parent, bool templateRoot);
    void BuildComponent(const JsonNode& node, GameObject& object);
    const nlohmann::json& Plain(const JsonNode& node);
    void MapPositions(const JsonNode& node, const nlohmann::json& value);

    const JsonDocument& document_;
    std::deque<nlohmann::json> plain_;  // a deque: values keep their address as more are added
    std::unordered_map<const nlohmann::json*, JsonPos> positions_;
    JsonPos fallback_;
    GameObject* scope_ = nullptr;  // the template being built: its own paths are tried first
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
        if (!Known(kSceneKeys, m.key)) m.Error("unknown key \"" + m.key + "\" of a scene (known: " + List(kSceneKeys) + ")");
    const JsonNode objects = root.Get("objects");
    const JsonNode templates = root.Get("templates");
    if (objects) objects.ExpectArray();
    if (templates) templates.ExpectArray();

    Lifecycle::Suspend();
    try {
        for (const JsonNode& o : objects.Items()) objects_.push_back(BuildObject(o, nullptr, false));
        if (templates.Size() > 0) {
            GameObject* holder = GameObject::Create(SceneLoader::kTemplatesRootName);
            created_.push_back(holder);
            holder->SetActive(false);
            for (const JsonNode& t : templates.Items()) {
                templates_.push_back(BuildObject(t, holder, true));
                scope_ = nullptr;
            }
        }
        // References last, once every object of the file exists. Index loop: a resolution may defer more.
        for (std::size_t i = 0; i < deferred_.size(); ++i) {
            scope_ = deferred_[i].scope;
            std::function<void()> fn = std::move(deferred_[i].fn);
            fn();
        }
        scope_ = nullptr;
    } catch (...) {
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) Object::DestroyImmediate(*it);
        Lifecycle::Resume();
        throw;
    }
    Lifecycle::Resume();
    for (GameObject* o : created_) Lifecycle::Sync(*o);

    SceneLoader::Result result;
    for (GameObject* o : objects_) result.objects.emplace_back(o);
    for (GameObject* t : templates_) result.templates.emplace_back(t);
    return result;
}

GameObject* SceneBuild::BuildObject(const JsonNode& node, GameObject* parent, bool templateRoot) {
    node.ExpectObject();
    for (const JsonMember& m : node.Members())
        if (!Known(kObjectKeys, m.key))
            m.Error("unknown key \"" + m.key + "\" of an object (known: " + List(kObjectKeys) + ")");
    const JsonNode nameNode = node.Require("name");
    const std::string& name = nameNode.AsString();
    if (name.empty()) nameNode.Error("an object needs a name");
    if (name.find('/') != std::string::npos) nameNode.Error("object names may not contain '/' (it separates a path)");

    GameObject* object = GameObject::Create(name, parent);
    if (!parent) created_.push_back(object);
    if (templateRoot) scope_ = object;

    Transform& transform = object->GetTransform();
    if (const JsonNode p = node.Get("position")) transform.SetLocalPosition(ReadVec2(p));
    if (const JsonNode r = node.Get("rotation")) transform.SetLocalRotation(r.AsFloat());
    if (const JsonNode s = node.Get("scale")) {
        if (s.IsNumber()) transform.SetLocalScale({s.AsFloat(), s.AsFloat()});
        else transform.SetLocalScale(ReadVec2(s));
    }
    if (const JsonNode l = node.Get("layer")) {
        int layer;
        if (l.IsNumber()) {
            layer = l.AsInt();
            if (layer < 0 || layer >= Layers::kCount) l.Error("layers are 0 to " + std::to_string(Layers::kCount - 1));
        } else {
            layer = Layers::NameToLayer(l.AsString());
            if (layer < 0) l.Error("no layer left for \"" + l.AsString() + "\" (all " + std::to_string(Layers::kCount) + " are named)");
        }
        object->SetLayer(layer);
    }
    if (const JsonNode a = node.Get("active")) object->SetActive(a.AsBool());

    if (const JsonNode components = node.Get("components")) {
        components.ExpectArray();
        for (const JsonNode& c : components.Items()) BuildComponent(c, *object);
    }
    if (const JsonNode children = node.Get("children")) {
        children.ExpectArray();
        for (const JsonNode& child : children.Items()) BuildObject(child, object, false);
    }
    return object;
}

void SceneBuild::BuildComponent(const JsonNode& node, GameObject& object) {
    node.ExpectObject();
    const JsonNode typeNode = node.Require("type");
    const std::string& typeName = typeNode.AsString();
    const TypeInfo* info = ComponentRegistry::Find(typeName);
    if (!info) typeNode.Error("unknown component type \"" + typeName + "\"");
    std::unique_ptr<Component> made = ComponentRegistry::Create(typeName);
    if (!made) typeNode.Error("component type \"" + typeName + "\" cannot be placed in a scene");
    if (const JsonNode enabled = node.Get("enabled")) made->SetEnabled(enabled.AsBool());
    Component* component = object.AddComponent(std::move(made));

    for (const JsonMember& m : node.Members()) {
        if (m.key == "type" || m.key == "enabled") continue;
        const FieldInfo* field = info->FindField(m.key);
        if (!field) {
            std::string known;
            for (const FieldInfo& f : info->fields) known += (known.empty() ? "" : ", ") + f.name;
            m.Error("unknown field \"" + m.key + "\" of " + typeName + (known.empty() ? " (it has none)" : " (fields: " + known + ")"));
        }
        fallback_ = m.value.Pos();
        try {
            field->load(component, Plain(m.value), *this);
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& e) {
            // A codec that trips over a value it did not check is still the value's fault.
            m.value.Error("cannot read field \"" + m.key + "\": " + e.what());
        }
    }
    for (const CheckInfo& rule : info->checks) {
        std::string fault = rule.check(component);
        if (fault.empty()) continue;
        const JsonNode at = node.Get(rule.field);
        (at ? at : typeNode).Error(typeName + "." + rule.field + ": " + fault);
    }
}

const nlohmann::json& SceneBuild::Plain(const JsonNode& node) {
    plain_.push_back(node.ToJson());
    MapPositions(node, plain_.back());
    return plain_.back();
}

void SceneBuild::MapPositions(const JsonNode& node, const nlohmann::json& value) {
    positions_[&value] = node.Pos();
    if (node.IsArray()) {
        for (std::size_t i = 0; i < node.Size(); ++i) MapPositions(node.At(i), value[i]);
    } else if (node.IsObject()) {
        for (const JsonMember& m : node.Members()) MapPositions(m.value, *value.find(m.key));
    }
}

GameObject* SceneBuild::ResolveObject(const nlohmann::json& at, const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
        Fail(at, "invalid object path \"" + path + "\"");
    // Inside a template its own objects come first, so a copy's references can point into the copy.
    std::string why; // the first reason a search gave for missing
    const std::string_view first = std::string_view(path).substr(0, path.find('/'));
    auto search = [&](const std::vector<GameObject*>& roots) {
        PathMatch m = FindPath(roots, path);
        if (m.ambiguous) Fail(at, "object path \"" + path + "\" is ambiguous: " + m.why);
        if (why.empty()) why = m.why;
        return m.found;
    };
    if (scope_)
        if (GameObject* found = search({scope_})) return found;
    if (GameObject* found = search(objectIndex_.Named(first))) return found;
    if (GameObject* found = search(templateIndex_.Named(first))) return found;
    // Objects that outlive scene loads are there for everyone.
    if (GameObject* kept = GameObject::Find(path)) return kept;
    Fail(at, "no object \"" + path + "\"" + (why.empty() ? "" : " (" + why + ")"));
}

std::shared_ptr<void> SceneBuild::LoadAsset(std::type_index type, const nlohmann::json& at, const std::string& path) {
    try {
        return Assets::Load(type, path);
    } catch (const ContentError& e) {
        // A fault inside the asset's own file is best shown where it is.
        if (e.HasPosition()) throw;
        Fail(at, "\"" + path + "\": " + e.Message());
    }
}

} // namespace

SceneLoader::Result SceneLoader::Build(const JsonDocument& document) { return SceneBuild(document).Run(); }

SceneLoader::Result SceneLoader::Load(const std::string& contentPath) { return Build(JsonDocument::Load(contentPath)); }

void SceneLoader::BuildScene(Scene&, const std::string& name) { Load("scenes/" + name + ".json"); }

} // namespace engine
