#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class GameObject;
class LoadContext;
class CloneContext;

// The constant argument of a bound operation.
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;

struct FieldInfo {
    std::string name;
    std::function<void(Component*, const nlohmann::json&, LoadContext&)> load;
    std::function<void(const Component*, Component*, CloneContext&)> copy;
};

// A rule over a whole component, checked once the scene file has set its fields: it answers ""
// when the component is fine, else what is wrong. `field` names where the fault is reported (the
// field when the file sets it, else the component).
struct CheckInfo {
    std::string field;
    std::function<std::string(const Component*)> check;
};

struct OpInfo {
    std::string name;
    size_t argKind = 0; // the OpArg alternative it takes; 0 for none
    std::function<void(Component*, const OpArg&)> invoke;
};

// A registered component type: the name scene files use, how to make one, its fields and its
// bindable operations (its base's included).
struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> factory; // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<CheckInfo> checks;
    const TypeInfo* base = nullptr;

    const FieldInfo* FindField(std::string_view field) const;
    const OpInfo* FindOp(std::string_view op) const;
    bool IsA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;

// One registry of component types keyed by the names that scene files use. Each folder
// registers its types in one registration file with BUDDY_REGISTER_COMPONENT.
class ComponentRegistry {
public:
    template <class T>
    static bool Declare(const char* name, void (*describe)(TypeBuilder<T>&));

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() {
        return Find(std::type_index(typeid(T)));
    }
    // Makes a registered component (not yet attached); nullptr for unknown or abstract types.
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::unique_ptr<Component> Create(const TypeInfo& info);
    static std::vector<std::string> Names();

    // A component's registered type: the one it was made as, or for one added in code, its
    // class's; nullptr for a class that is not registered.
    static const TypeInfo* TypeOf(const Component& c);
    // The first live component on the object that is a `type` (any, for nullptr) and that
    // `accept` takes (every one, without it).
    static Component* FindOn(const GameObject& object, const TypeInfo* type,
                             const std::function<bool(Component*)>& accept = nullptr);

    // Copies an object tree: objects, registered components and their fields, with references
    // into the tree remapped onto the copy.
    static GameObject* Clone(const GameObject& original, GameObject* parent);

    // Internal: declared types are described on first use, bases first.
    static TypeInfo& Describe(std::type_index type);
    static void SetTypeOf(Component& c, const TypeInfo* info);

private:
    struct Declaration {
        std::string name;
        std::type_index type;
        std::function<void(TypeInfo&)> describe;
    };
    static void AddDeclaration(Declaration d);
};

// What a field codec may ask of the loader that reads it.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Throws a content error naming the file and the position of `at`.
    [[noreturn]] void Fail(const nlohmann::json& at, const std::string& message) {
        Raise(at, message);
        std::terminate(); // Raise always throws
    }
    // Runs once every object of the scene or template exists (references are resolved then).
    virtual void Defer(std::function<void()> fn) = 0;
    // An object by path ("A/B/C"); fails at `at` when there is none.
    virtual GameObject* ResolveObject(const nlohmann::json& at, const std::string& path) = 0;
    // An asset below the content folder through the loader registered for its type.
    virtual std::shared_ptr<void> LoadAsset(std::type_index type, const nlohmann::json& at, const std::string& path) = 0;

protected:
    // Must throw.
    virtual void Raise(const nlohmann::json& at, const std::string& message) = 0;
};

// Maps objects of a copied tree onto their copies.
class CloneContext {
public:
    void Map(const void* from, void* to) { map_.emplace_back(from, to); }
    void* Lookup(const void* from) const {
        for (auto& [f, t] : map_)
            if (f == from) return t;
        return nullptr;
    }

private:
    std::vector<std::pair<const void*, void*>> map_;
};

} // namespace engine

#include "engine/scene/TypeBuilder.h"
