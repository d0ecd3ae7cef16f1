#pragma once
#include <string>
#include <type_traits>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Registry.h"

namespace engine {

// Describes one component type: its fields (by their scene-file names) and its operations.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Takes over the fields and operations of a registered base type.
    template <class Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        TypeInfo& base = ComponentRegistry::Describe(std::type_index(typeid(Base)));
        info_.base = &base;
        for (const FieldInfo& f : base.fields) info_.fields.push_back(f);
        for (const OpInfo& o : base.ops) info_.ops.push_back(o);
        for (const CheckInfo& c : base.checks) info_.checks.push_back(c);
        return *this;
    }

    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.load = [member](Component* c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<M>::Load(static_cast<C*>(static_cast<T*>(c))->*member, j, ctx);
        };
        f.copy = [member](const Component* s, Component* d, CloneContext& ctx) {
            FieldCodec<M>::Copy(static_cast<const C*>(static_cast<const T*>(s))->*member,
                                static_cast<C*>(static_cast<T*>(d))->*member, ctx);
        };
        Replace(info_.fields, std::move(f));
        return *this;
    }

    // A field read and written through a setter (values that need work when they change).
    template <class V>
    TypeBuilder& Property(const char* name, V (T::*getter)() const, void (T::*setter)(V)) {
        using M = std::remove_cvref_t<V>;
        FieldInfo f;
        f.name = name;
        f.load = [setter](Component* c, const nlohmann::json& j, LoadContext& ctx) {
            M value{};
            FieldCodec<M>::Load(value, j, ctx);
            (static_cast<T*>(c)->*setter)(value);
        };
        f.copy = [getter, setter](const Component* s, Component* d, CloneContext& ctx) {
            M value{};
            FieldCodec<M>::Copy((static_cast<const T*>(s)->*getter)(), value, ctx);
            (static_cast<T*>(d)->*setter)(value);
        };
        Replace(info_.fields, std::move(f));
        return *this;
    }

    // A rule the scene loader applies once every field of a placed component is read: `rule`
    // gives what is wrong with the component, or an empty string. A failure is a content error at
    // `field` in the scene file (at the component when the file does not set that field).
    template <class F>
    TypeBuilder& Check(const char* field, F rule) {
        CheckInfo c;
        c.field = field;
        c.check = [rule](const Component* comp) -> std::string { return rule(*static_cast<const T*>(comp)); };
        info_.checks.push_back(std::move(c));
        return *this;
    }

    template <class C>
    TypeBuilder& Op(const char* name, void (C::*fn)()) {
        return AddOp(name, 0, [fn](Component* c, const OpArg&) { (static_cast<C*>(static_cast<T*>(c))->*fn)(); });
    }
    template <class C>
    TypeBuilder& Op(const char* name, void (C::*fn)(bool)) {
        return AddOp(name, 1, [fn](Component* c, const OpArg& a) { (static_cast<C*>(static_cast<T*>(c))->*fn)(std::get<bool>(a)); });
    }
    template <class C>
    TypeBuilder& Op(const char* name, void (C::*fn)(int)) {
        return AddOp(name, 2, [fn](Component* c, const OpArg& a) { (static_cast<C*>(static_cast<T*>(c))->*fn)(std::get<int>(a)); });
    }
    template <class C>
    TypeBuilder& Op(const char* name, void (C::*fn)(float)) {
        return AddOp(name, 3, [fn](Component* c, const OpArg& a) { (static_cast<C*>(static_cast<T*>(c))->*fn)(std::get<float>(a)); });
    }
    template <class C>
    TypeBuilder& Op(const char* name, void (C::*fn)(const std::string&)) {
        return AddOp(name, 4, [fn](Component* c, const OpArg& a) { (static_cast<C*>(static_cast<T*>(c))->*fn)(std::get<std::string>(a)); });
    }

private:
    template <class F>
    TypeBuilder& AddOp(const char* name, size_t kind, F fn) {
        OpInfo o;
        o.name = name;
        o.argKind = kind;
        o.invoke = std::move(fn);
        Replace(info_.ops, std::move(o));
        return *this;
    }
    template <class V>
    static void Replace(std::vector<V>& list, V item) {
        for (V& existing : list)
            if (existing.name == item.name) {
                existing = std::move(item);
                return;
            }
        list.push_back(std::move(item));
    }

    TypeInfo& info_;
};

template <class T>
bool ComponentRegistry::Declare(const char* name, void (*describe)(TypeBuilder<T>&)) {
    Declaration d{name, std::type_index(typeid(T)), [describe](TypeInfo& info) {
                      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                          info.factory = [] { return std::unique_ptr<Component>(new T()); };
                      }
                      TypeBuilder<T> builder(info);
                      describe(builder);
                  }};
    AddDeclaration(std::move(d));
    return true;
}

} // namespace engine

// Registers a component type under its C++ name, which is the name scene files use:
//   BUDDY_REGISTER_COMPONENT(SpriteRenderer, t) { t.Field("color", &SpriteRenderer::color); }
#define BUDDY_REGISTER_COMPONENT(Type, builder)                                                        \
    static void BuddyDescribe_##Type(::engine::TypeBuilder<Type>& builder);                            \
    [[maybe_unused]] static const bool buddyRegistered_##Type =                                        \
        ::engine::ComponentRegistry::Declare<Type>(#Type, &BuddyDescribe_##Type);                      \
    static void BuddyDescribe_##Type(::engine::TypeBuilder<Type>& builder)
