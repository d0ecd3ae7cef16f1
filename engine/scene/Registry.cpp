/*
 * Keeps the process-wide table of component types and uses it to look up, create, clone and load
 * components, and to run, load and copy events. A declaration only stores a describer; the next
 * lookup runs those still waiting, and each fills in its TypeInfo. Cloning builds the whole object
 * tree with its components before it copies a field. Loading stops at the first fault through
 * LoadContext::Fail, and event targets wait in deferred functions until all objects exist. The
 * tables are plain statics without locking.
 */
#include "engine/diag/Quote.h"
#include "engine/scene/Registry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "engine/diag/Log.h"
#include "engine/scene/Event.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {
namespace {

// Looks names up without making a string of them.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

// Keyed by hash and equality of the type, never by its order: where type names are not merged
// (Windows), std::type_info::before orders a type of an anonymous namespace against a named one
// inconsistently, and an ordered map then loses types registered in another translation unit.
struct RegistryState {
    // Owns the TypeInfos. Each has its own heap block, so the raw pointers in byName, in
    // TypeInfo::base and in components survive a rehash.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName;
    // An entry stays after its describer has run, but holds an empty function.
    std::unordered_map<std::type_index, std::function<void(TypeInfo&)>> describers;
    bool built = false;
};

// A function-local static, because BUDDY_REGISTER_COMPONENT declares types from static
// initialisers, which may run before the globals of this translation unit are set up.
RegistryState& R() {
    static RegistryState state;
    return state;
}

void BuildAll() {
    RegistryState& r = R();
    if (r.built) return;
    // Set before the loop, so a describer that itself calls Find returns from here at once instead
    // of starting a second pass.
    r.built = true;
    for (auto& [type, fn] : r.describers) ComponentRegistry::Describe(type);
}

std::unordered_map<std::type_index, EnumNames::Table>& Enums() {
    static std::unordered_map<std::type_index, EnumNames::Table> enums;
    return enums;
}

std::unordered_map<std::type_index, std::vector<StructFieldInfo>>& Structs() {
    static std::unordered_map<std::type_index, std::vector<StructFieldInfo>> structs;
    return structs;
}

} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

// Event bindings keep the returned pointer, which points into `ops`. The list must therefore not
// change once a type is described.
const OpInfo* TypeInfo::FindOp(std::string_view op) const {
    for (const OpInfo& o : ops)
        if (o.name == op) return &o;
    return nullptr;
}

// Compares addresses, which works because a type has one TypeInfo. The chain follows `base`, which
// TypeBuilder::Inherit sets, so a C++ base class that the describer does not inherit is not
// recognised.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void ComponentRegistry::AddDeclaration(Declaration d) {
    RegistryState& r = R();
    auto info = std::make_unique<TypeInfo>();
    info->name = d.name;
    info->cppType = d.type;
    // The raw pointer has to be taken before the move on the next line empties `info`.
    r.byName[d.name] = info.get();
    r.byType[d.type] = std::move(info);
    r.describers[d.type] = std::move(d.describe);
    // The next lookup goes through the describers again; those already run are empty by then, so
    // only new declarations do any work.
    r.built = false;
}

TypeInfo& ComponentRegistry::Describe(std::type_index type) {
    RegistryState& r = R();
    auto it = r.byType.find(type);
    if (it == r.byType.end()) {
        // A base that was never declared itself: describe it as an empty, unnamed type.
        auto info = std::make_unique<TypeInfo>();
        info->cppType = type;
        // Entered in byType only, so no scene file can name it, yet Inherit gets a stable address
        // to use as `base`.
        it = r.byType.emplace(type, std::move(info)).first;
        return *it->second;
    }
    auto d = r.describers.find(type);
    if (d != r.describers.end() && d->second) {
        auto describe = std::move(d->second);
        d->second = nullptr; // once, and a base described early is not described again
        describe(*it->second);
    }
    return *it->second;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) {
    BuildAll();
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) {
    BuildAll();
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const TypeInfo* info = Find(name);
    return info ? Create(*info) : nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(const TypeInfo& info) {
    // The factory is empty for abstract types and also for those without a default constructor.
    if (!info.factory) return nullptr;
    std::unique_ptr<Component> c = info.factory();
    SetTypeOf(*c, &info);
    return c;
}

void ComponentRegistry::SetTypeOf(Component& c, const TypeInfo* info) { c.type_ = info; }

const TypeInfo* ComponentRegistry::TypeOf(const Component& c) {
    if (c.Type()) return c.Type();
    return Find(std::type_index(typeid(c)));
}

// Goes through the components in the object's order. With a `type`, a component whose class is not
// registered is passed over; without one, it too is offered to `accept`.
Component* ComponentRegistry::FindOn(const GameObject& object, const TypeInfo* type,
                                     const std::function<bool(Component*)>& accept) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c->IsDestroyed()) continue;
        if (type) {
            const TypeInfo* own = TypeOf(*c);
            if (!own || !own->IsA(*type)) continue;
        }
        if (!accept || accept(c)) return c;
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    BuildAll();
    std::vector<std::string> names;
    for (auto& [name, info] : R().byName) names.push_back(name);
    // The hash map has no dependable order, so sorting gives callers the same list each time.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// Both sides have the same TypeInfo, which the field copiers rely on when they cast source and
// copy to the concrete type.
struct ClonePair {
    const Component* source;
    Component* copy;
};

// Copies one object, then its children recursively, parent before child. It fills `ctx` with
// original-to-copy pairs and `pairs` with the components whose fields Clone still has to copy.
GameObject* CloneTree(const GameObject& src, GameObject* parent, CloneContext& ctx, std::vector<ClonePair>& pairs) {
    GameObject* copy = GameObject::Create(src.Name(), parent);
    ctx.Map(&src, copy);
    copy->SetLayer(src.Layer());
    Transform& t = copy->GetTransform();
    t.SetLocalPosition(src.GetTransform().LocalPosition());
    t.SetLocalRotation(src.GetTransform().LocalRotation());
    t.SetLocalScale(src.GetTransform().LocalScale());
    if (!src.ActiveSelf()) copy->SetActive(false);
    for (size_t i = 0; i < src.ComponentCount(); ++i) {
        const Component* c = src.ComponentAt(i);
        if (c->IsDestroyed()) continue;
        // Asks for the recorded type, not TypeOf, so a component without one is logged and left
        // out even if its class is registered. The rest of the object is still copied.
        if (!c->Type() || !c->Type()->factory) {
            Log::Error("cannot copy a component of an unregistered type on " + Quote(src.Path()));
            continue;
        }
        std::unique_ptr<Component> made = c->Type()->factory();
        ComponentRegistry::SetTypeOf(*made, c->Type());
        made->SetEnabled(c->Enabled());
        Component* added = copy->AddComponent(std::move(made));
        // Stored as a Component pointer turned into void*. Lookups must start from a Component
        // pointer too, and cast back to one, since a derived pointer may have a different address.
        ctx.Map(c, added);
        pairs.push_back({c, added});
    }
    for (size_t i = 0; i < src.ChildCount(); ++i) {
        const GameObject* child = src.Child(i);
        if (!child->IsDestroyed()) CloneTree(*child, copy, ctx, pairs);
    }
    return copy;
}

} // namespace

// Suspend and Resume must stay paired on the throwing path as well. Sync comes last, when all
// fields are set. For example, if child B has a field that refers to its later sibling C, C has no
// copy yet when B is made, but the field pass finds it in `ctx`.
GameObject* ComponentRegistry::Clone(const GameObject& original, GameObject* parent) {
    CloneContext ctx;
    std::vector<ClonePair> pairs;
    Lifecycle::Suspend();
    GameObject* copy = nullptr;
    try {
        copy = CloneTree(original, parent, ctx, pairs);
        // Fields after every object exists, so references into the copy can be remapped.
        for (const ClonePair& p : pairs)
            for (const FieldInfo& f : p.source->Type()->fields) f.copy(p.source, p.copy, ctx);
    } catch (...) {
        Lifecycle::Resume();
        throw;
    }
    Lifecycle::Resume();
    Lifecycle::Sync(*copy);
    return copy;
}

void Event::Invoke() const {
    // Copies: an action may change this event.
    std::vector<Binding> bindings = bindings_;
    for (const Binding& b : bindings) {
        Component* target = b.target.Get();
        // The target is null once its component is destroyed, and such a binding is skipped.
        if (target && b.op) b.op->invoke(target, b.arg);
    }
    // Taken after the bindings have run, so a listener that a bound operation adds is called this
    // time, while one added by another listener waits for the next Invoke.
    std::vector<std::function<void()>> listeners = listeners_;
    for (auto& l : listeners)
        if (l) l();
}

void EnumNames::Register(std::type_index type, Table table) { Enums()[type] = std::move(table); }

// The pointer stays valid when other types are registered; registering the same type again
// replaces the table behind it.
const EnumNames::Table* EnumNames::Find(std::type_index type) {
    auto it = Enums().find(type);
    return it == Enums().end() ? nullptr : &it->second;
}

void StructRegistry::Register(std::type_index type, std::vector<StructFieldInfo> fields) {
    Structs()[type] = std::move(fields);
}

const std::vector<StructFieldInfo>* StructRegistry::Find(std::type_index type) {
    auto it = Structs().find(type);
    return it == Structs().end() ? nullptr : &it->second;
}

// Walks the keys of the JSON rather than the registered fields, so a field the file leaves out
// keeps the value it already had.
void StructRegistry::Load(std::type_index type, void* value, const nlohmann::json& j, LoadContext& ctx) {
    const auto* fields = Find(type);
    if (!fields) ctx.Fail(j, std::string("no fields are registered for ") + type.name());
    if (!j.is_object()) ctx.Fail(j, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto f = std::find_if(fields->begin(), fields->end(), [&](const StructFieldInfo& f) { return f.name == it.key(); });
        if (f == fields->end()) ctx.Fail(*it, "unknown field " + Quote(it.key()));
        f->load(value, *it, ctx);
    }
}

namespace detail {

// The string form gives only a path and leaves `typeName` untouched, as does an object without
// "component". Callers should pass it in empty if they read empty as "no type named".
void ReadReference(const nlohmann::json& j, LoadContext& ctx, std::string& path, std::string& typeName) {
    if (j.is_string()) {
        path = j.get<std::string>();
        return;
    }
    if (!j.is_object() || !j.contains("object") || !j["object"].is_string())
        ctx.Fail(j, "expected a reference: \"Object/Path\" or {\"object\": ..., \"component\": ...}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "object" && it.key() != "component") ctx.Fail(*it, "unknown reference key " + Quote(it.key()));
    path = j["object"].get<std::string>();
    if (j.contains("component")) {
        if (!j["component"].is_string()) ctx.Fail(j["component"], "expected a component type name");
        typeName = j["component"].get<std::string>();
        if (!ComponentRegistry::Find(typeName)) ctx.Fail(j["component"], "unknown component type " + Quote(typeName));
    }
}

Component* PickComponent(GameObject& object, const std::string& typeName, const nlohmann::json& at, LoadContext& ctx,
                         const std::function<bool(Component*)>& accept, const char* wanted) {
    // A null type means no type filter in FindOn, and an unknown name would give one as well.
    // ReadReference and the Event loader therefore check the name beforehand.
    const TypeInfo* type = typeName.empty() ? nullptr : ComponentRegistry::Find(typeName);
    if (Component* c = ComponentRegistry::FindOn(object, type, accept)) return c;
    std::string message = Quote(object.Path()) + " has no " + (typeName.empty() ? std::string(wanted) : typeName);
    ctx.Fail(at, message);
}

} // namespace detail

void FieldCodec<Event>::Load(Event& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail(j, "expected a list of bindings");
    v.MutableBindings().clear();
    // Sized once, because the deferred functions below hold references to the elements. The list
    // must not be resized or replaced until they have run.
    v.MutableBindings().resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& b = j[i];
        if (!b.is_object() || !b.contains("object") || !b.contains("component") || !b.contains("call"))
            ctx.Fail(b, "expected a binding {\"object\": ..., \"component\": ..., \"call\": ...}");
        for (auto it = b.begin(); it != b.end(); ++it)
            if (it.key() != "object" && it.key() != "component" && it.key() != "call" && it.key() != "arg")
                ctx.Fail(*it, "unknown binding key " + Quote(it.key()));
        if (!b["object"].is_string()) ctx.Fail(b["object"], "expected an object path");
        if (!b["component"].is_string()) ctx.Fail(b["component"], "expected a component type name");
        if (!b["call"].is_string()) ctx.Fail(b["call"], "expected an operation name");
        const TypeInfo* type = ComponentRegistry::Find(b["component"].get<std::string>());
        if (!type) ctx.Fail(b["component"], "unknown component type " + Quote(b["component"].get<std::string>()));
        const OpInfo* op = type->FindOp(b["call"].get<std::string>());
        if (!op) ctx.Fail(b["call"], type->name + " has no operation " + Quote(b["call"].get<std::string>()));
        OpArg arg;
        if (b.contains("arg")) {
            const nlohmann::json& a = b["arg"];
            // The cases are the indices of the OpArg alternatives, as TypeBuilder::Op sets them.
            // `arg` must end up holding exactly that alternative, because the operation reads it
            // with std::get, which throws on another.
            switch (op->argKind) {
            case 1:
                if (!a.is_boolean()) ctx.Fail(a, op->name + " takes true or false");
                arg = a.get<bool>();
                break;
            case 2:
                // JSON 2 passes, but 2.0 is refused because it is stored as a floating-point
                // number.
                if (!a.is_number_integer() || !WholeNumberIn<int>(a)) ctx.Fail(a, op->name + " takes a whole number");
                arg = *WholeNumberIn<int>(a);
                break;
            case 3:
                // Checked as a double before narrowing, since converting a value beyond float's
                // range is undefined: 1e39 is refused, as the largest float is about 3.4e38. Whole
                // numbers are accepted here.
                if (!a.is_number() || std::fabs(a.get<double>()) > std::numeric_limits<float>::max())
                    ctx.Fail(a, op->name + " takes a number");
                arg = static_cast<float>(a.get<double>());
                break;
            case 4:
                if (!a.is_string()) ctx.Fail(a, op->name + " takes a string");
                arg = a.get<std::string>();
                break;
            // Reached by an operation of kind 0. Even "arg": null counts as an argument and fails.
            default: ctx.Fail(a, op->name + " takes no argument");
            }
        } else if (op->argKind != 0) {
            ctx.Fail(b, op->name + " needs an \"arg\"");
        }
        Event::Binding& binding = v.MutableBindings()[i];
        binding.op = op;
        binding.arg = arg;
        const nlohmann::json* at = &b;
        // Keeps a reference to the binding and to `ctx` and a pointer into the JSON, so all three
        // must outlive the deferred call. The type was checked above; the object and its component
        // can only be looked up now.
        ctx.Defer([&binding, at, type, &ctx] {
            GameObject* object = ctx.ResolveObject((*at)["object"], (*at)["object"].get<std::string>());
            binding.target = detail::PickComponent(*object, type->name, (*at)["component"], ctx,
                                                   [](Component*) { return true; }, type->name.c_str());
        });
    }
}

// Copies the operations and arguments as they are. A target inside the cloned tree is switched to
// its copy, and one outside stays shared with the source. Listeners added in code are not carried
// over.
void FieldCodec<Event>::Copy(const Event& s, Event& d, CloneContext& ctx) {
    d.MutableBindings() = s.Bindings();
    for (Event::Binding& b : d.MutableBindings()) {
        Component* target = b.target.Get();
        if (void* mapped = target ? ctx.Lookup(target) : nullptr) b.target = static_cast<Component*>(mapped);
    }
}

} // namespace engine
