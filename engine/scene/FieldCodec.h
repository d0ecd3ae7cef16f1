/*
 * Turns JSON scene data into typed fields and copies fields from one object to another, with the
 * code for both chosen at compile time by the field's type. Every Load relies on ctx.Fail not
 * returning: the lines after a failed check use the value as if it were good. Lists and records
 * hand their parts to the codecs of the part types, passing the same context down. References are
 * filled in later by an action given to ctx.Defer, so loaded fields and their JSON must stay where
 * they are until it has run. Enum names and record fields are looked up by type at run time, so
 * registration must come before the loads that need it.
 */
#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/diag/Quote.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Registry.h"

namespace engine {

// The bare name is enough: the codec below takes events by reference and is only declared, and
// HasOwnCodec does not need the complete type.
class Event;

// How one field type is read from scene data and copied into a template's copy. Specialised for
// every type a registered field may have.
template <class T, class = void>
struct FieldCodec;

// The whole number `j` holds (2 and 2.0 alike) when T can hold it; nothing for any other value,
// so that a number too large is refused rather than converted (which wraps or is undefined).
template <class T>
std::optional<T> WholeNumberIn(const nlohmann::json& j) {
    using Limits = std::numeric_limits<T>;
    // Must come before the signed test, because is_number_integer() is also true for unsigned
    // values, and one above the long long range would be misread there.
    if (j.is_number_unsigned()) {
        const auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(Limits::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v < 0 && !Limits::is_signed) return std::nullopt;
        // The upper bound is compared as unsigned because the maximum of a 64-bit unsigned T does
        // not fit in long long; v > 0 keeps negative values out of that cast. For int8_t, -128
        // passes and -129 is refused.
        if (v < static_cast<long long>(Limits::min()) ||
            (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(Limits::max())))
            return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Both bounds are exact in a double: -2^(bits-1) (or 0), and 2^bits or 2^(bits-1).
        const double below = static_cast<double>(Limits::min());
        // For int8_t, digits is 7, so this is 128: 127.0 passes and 128.0 is refused. Comparing
        // with max() would go wrong for 64-bit types, whose maximum rounds up to the next power of
        // two as a double. NaN fails the floor test and infinity fails a bound.
        const double above = std::ldexp(1.0, Limits::digits);
        if (std::floor(d) != d || d < below || d >= above) return std::nullopt;
        return static_cast<T>(d);
    }
    return std::nullopt;
}

template <>
struct FieldCodec<bool> {
    static void Load(bool& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail(j, "expected true or false");
        v = j.get<bool>();
    }
    static void Copy(const bool& s, bool& d, CloneContext&) { d = s; }
};

// Character types are integral too, so a char field takes a number such as 65 and refuses a
// string.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(T& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail(j, "expected a whole number");
        const std::optional<T> whole = WholeNumberIn<T>(j);
        if (!whole) {
            // WholeNumberIn does not say why it refused, so the reason is worked out here. For
            // uint8_t, 2.5 gives "expected a whole number" and 300 gives "number out of range (0
            // to 255)".
            const double d = j.get<double>();
            if (std::floor(d) != d) ctx.Fail(j, "expected a whole number");
            ctx.Fail(j, "number out of range (" + std::to_string(static_cast<long long>(std::numeric_limits<T>::min())) +
                            " to " + std::to_string(static_cast<unsigned long long>(std::numeric_limits<T>::max())) + ")");
        }
        v = *whole;
    }
    static void Copy(const T& s, T& d, CloneContext&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Load(T& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail(j, "expected a number");
        const double d = j.get<double>();
        // Checked before the cast, since converting a double beyond T's range is undefined. A
        // float field refuses 1e39 and -1e39, while lost precision is accepted.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) ctx.Fail(j, "number out of range");
        v = static_cast<T>(d);
    }
    static void Copy(const T& s, T& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static void Load(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail(j, "expected a string");
        v = j.get<std::string>();
    }
    static void Copy(const std::string& s, std::string& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<Vec2> {
    static void Load(Vec2& v, const nlohmann::json& j, LoadContext& ctx) {
        // The size is tested first because indexing a const JSON array past its end is undefined.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            ctx.Fail(j, "expected [x, y]");
        v = {j[0].get<float>(), j[1].get<float>()};
    }
    static void Copy(const Vec2& s, Vec2& d, CloneContext&) { d = s; }
};

// [x, y] leaves z at 0: most 3D settings of a 2D scene only ever use x and y.
template <>
struct FieldCodec<Vec3> {
    static void Load(Vec3& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.Fail(j, "expected [x, y, z]");
        // Fails at the offending element rather than at the list, so [1, "a", 3] is reported at
        // "a".
        for (const auto& part : j)
            if (!part.is_number()) ctx.Fail(part, "expected a number");
        v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    }
    static void Copy(const Vec3& s, Vec3& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<Color> {
    static void Load(Color& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_string()) {
            auto c = Color::FromHex(j.get<std::string>());
            if (!c) ctx.Fail(j, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            v = *c;
            return;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // The last 1 is the alpha of a three-number colour: [0.5, 0, 0] becomes 0.5, 0, 0, 1.
            // Numbers are passed on without scaling or a range check.
            float parts[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number()) ctx.Fail(j[i], "expected a number");
                parts[i] = j[i].get<float>();
            }
            v = {parts[0], parts[1], parts[2], parts[3]};
            return;
        }
        ctx.Fail(j, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
    }
    static void Copy(const Color& s, Color& d, CloneContext&) { d = s; }
};

// Enumerations are written by name; register the names once with RegisterEnum.
class EnumNames {
public:
    using Table = std::vector<std::pair<std::string, long long>>;
    static void Register(std::type_index type, Table table);
    // The enum codec takes null to mean that no names are registered, and then accepts only
    // numbers.
    static const Table* Find(std::type_index type);
};

// The constant result lets a call initialise a namespace-scope constant, which runs the
// registration during static initialisation.
template <class E>
bool RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
    EnumNames::Table table;
    for (auto& [n, v] : names) table.emplace_back(n, static_cast<long long>(v));
    EnumNames::Register(std::type_index(typeid(E)), std::move(table));
    return true;
}

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Load(E& v, const nlohmann::json& j, LoadContext& ctx) {
        const EnumNames::Table* table = EnumNames::Find(std::type_index(typeid(E)));
        // A string for an enum without a table skips this block and ends at the last failure
        // below. With a table, names must match exactly, including case, and the first match wins.
        if (j.is_string() && table) {
            for (auto& [name, value] : *table)
                if (name == j.get<std::string>()) {
                    v = static_cast<E>(value);
                    return;
                }
            std::string known;
            for (auto& [name, value] : *table) known += (known.empty() ? "" : ", ") + name;
            ctx.Fail(j, "unknown value " + Quote(j.get<std::string>()) + " (one of: " + known + ")");
        }
        // Only numbers stored as integers count here, so 2.0 is refused, unlike in an integer
        // field. The value has to fit the underlying type but need not belong to a named
        // enumerator.
        if (j.is_number_integer()) {
            const auto whole = WholeNumberIn<std::underlying_type_t<E>>(j);
            if (!whole) ctx.Fail(j, "number out of range");
            v = static_cast<E>(*whole);
            return;
        }
        ctx.Fail(j, "expected a name");
    }
    static void Copy(const E& s, E& d, CloneContext&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Load(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail(j, "expected a list");
        v.clear();
        // Sized once before any element is loaded, because a Ref element leaves its address with a
        // deferred action; growing the list one by one could move elements and leave that address
        // dangling. Clearing first makes every element start from its default value.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Load(v[i], j[i], ctx);
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, CloneContext& ctx) {
        // `s` and `d` must be different lists, or this would empty the source. Elements go through
        // their codec instead of a plain assignment so that references inside them are redirected
        // to the copy.
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
    }
};

namespace detail {
// Reads {"object": "A/B", "component": "Type"} or "A/B"; gives the path and the type name.
void ReadReference(const nlohmann::json& j, LoadContext& ctx, std::string& path, std::string& typeName);
// The first component on `object` that is of the registered type `typeName` (any, when empty)
// and passes `accept`; fails at `at` otherwise.
Component* PickComponent(GameObject& object, const std::string& typeName, const nlohmann::json& at, LoadContext& ctx,
                         const std::function<bool(Component*)>& accept, const char* wanted);
} // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
    static void Load(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        // A JSON null leaves the field null, and any other reference reads null until the deferred
        // action has run.
        v = nullptr;
        if (j.is_null()) return;
        std::string path, typeName;
        detail::ReadReference(j, ctx, path, typeName);
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!typeName.empty())
                ctx.Fail(j["component"], "this field takes an object, not a component: leave out \"component\"");
        }
        const nlohmann::json* at = &j;
        Ref<T>* target = &v;
        // Deferred so that a path may name an object that does not exist yet. The path and type
        // name are captured by value, but the field, the JSON node and ctx are held by address and
        // must all outlive this action.
        ctx.Defer([target, at, path, typeName, &ctx] {
            GameObject* object = ctx.ResolveObject(*at, path);
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = object;
            } else {
                // The filter uses dynamic_cast, so T may be a base class of the component. With no
                // type name given, the first component that converts to T is taken.
                Component* c = detail::PickComponent(
                    *object, typeName, *at, ctx, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
                    typeid(T).name());
                *target = dynamic_cast<T*>(c);
            }
        });
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, CloneContext& ctx) {
        T* source = s.Get();
        void* mapped = source ? ctx.Lookup(source) : nullptr;
        // A target that was copied too is replaced by its copy; one outside the copied hierarchy
        // has no mapping and stays shared with the original. The cast from void* adjusts no
        // address, so the lookup has to yield a pointer to the T itself.
        d = mapped ? static_cast<T*>(mapped) : source;
    }
};

// Assets: a path below the content folder, loaded through the loader of the asset's type.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Load(std::shared_ptr<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        v = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) ctx.Fail(j, "expected an asset path");
        // This cast is unchecked: the loader found under T's type must really produce a T. Unlike
        // references, assets are requested at once, not deferred.
        v = std::static_pointer_cast<T>(ctx.LoadAsset(std::type_index(typeid(T)), j, j.get<std::string>()));
    }
    // Copies share the asset; only the pointer is duplicated.
    static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<Event> {
    static void Load(Event& v, const nlohmann::json& j, LoadContext& ctx);
    static void Copy(const Event& s, Event& d, CloneContext& ctx);
};

// Plain records inside components (a list of enemy tiers, say): register their fields once with
// BUDDY_REGISTER_STRUCT.
struct StructFieldInfo {
    std::string name;
    // The void pointers here and in `copy` must point to the very struct type the field was
    // registered for, as they are cast back without a check.
    std::function<void(void*, const nlohmann::json&, LoadContext&)> load;
    std::function<void(const void*, void*, CloneContext&)> copy;
};

class StructRegistry {
public:
    static void Register(std::type_index type, std::vector<StructFieldInfo> fields);
    static const std::vector<StructFieldInfo>* Find(std::type_index type);
    static void Load(std::type_index type, void* value, const nlohmann::json& j, LoadContext& ctx);
};

template <class S>
class StructBuilder {
public:
    template <class M>
    StructBuilder& Field(const char* name, M S::*member) {
        // The member's type M picks the codec at compile time, while the stored functions hide
        // both M and S so that fields of different types fit in one list. A type without a codec,
        // such as a raw pointer, fails to compile here.
        fields_.push_back({name,
                           [member](void* p, const nlohmann::json& j, LoadContext& ctx) {
                               FieldCodec<M>::Load(static_cast<S*>(p)->*member, j, ctx);
                           },
                           [member](const void* s, void* d, CloneContext& ctx) {
                               FieldCodec<M>::Copy(static_cast<const S*>(s)->*member, static_cast<S*>(d)->*member, ctx);
                           }});
        return *this;
    }
    // Empties the builder by moving the list out, so call it once, after the last Field.
    std::vector<StructFieldInfo> Take() { return std::move(fields_); }

private:
    std::vector<StructFieldInfo> fields_;
};

// Keeps the record codec below away from classes that have a codec of their own. Without its
// entry, std::vector would match two partial specialisations equally well and not compile; a new
// codec for a class template needs an entry here as well.
template <class T>
struct HasOwnCodec : std::false_type {};
template <class T>
struct HasOwnCodec<std::vector<T>> : std::true_type {};
template <class T>
struct HasOwnCodec<Ref<T>> : std::true_type {};
template <class T>
struct HasOwnCodec<std::shared_ptr<T>> : std::true_type {};
template <>
struct HasOwnCodec<std::string> : std::true_type {};
template <>
struct HasOwnCodec<Vec2> : std::true_type {};
template <>
struct HasOwnCodec<Vec3> : std::true_type {};
template <>
struct HasOwnCodec<Color> : std::true_type {};
template <>
struct HasOwnCodec<Event> : std::true_type {};

template <class S>
struct FieldCodec<S, std::enable_if_t<std::is_class_v<S> && !HasOwnCodec<S>::value>> {
    static void Load(S& v, const nlohmann::json& j, LoadContext& ctx) {
        StructRegistry::Load(std::type_index(typeid(S)), &v, j, ctx);
    }
    static void Copy(const S& s, S& d, CloneContext& ctx) {
        const auto* fields = StructRegistry::Find(std::type_index(typeid(S)));
        // An unregistered record is assigned whole, so references in it keep their old targets. A
        // registered one is copied field by field, which redirects references but leaves members
        // that were not registered as they are in `d`.
        if (!fields) {
            d = s;
            return;
        }
        for (const StructFieldInfo& f : *fields) f.copy(&s, &d, ctx);
    }
};

} // namespace engine

// Write the body straight after the macro, as in BUDDY_REGISTER_STRUCT(Tier, b) { b.Field("hp",
// &Tier::hp); }. The function is declared first so that the constant's initialiser can call it,
// which happens during static initialisation; StructRegistry must therefore work that early. Type
// is pasted into identifiers, so it has to be a single unqualified name.
#define BUDDY_REGISTER_STRUCT(Type, builder)                                                           \
    static void BuddyDescribeStruct_##Type(::engine::StructBuilder<Type>& builder);                    \
    [[maybe_unused]] static const bool buddyStructRegistered_##Type = [] {                             \
        ::engine::StructBuilder<Type> b;                                                               \
        BuddyDescribeStruct_##Type(b);                                                                 \
        ::engine::StructRegistry::Register(std::type_index(typeid(Type)), b.Take());                   \
        return true;                                                                                   \
    }();                                                                                               \
    static void BuddyDescribeStruct_##Type(::engine::StructBuilder<Type>& builder)
