#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/ObjectTable.h"

namespace engine {

// A weak handle to a scene object or component. It reads as null once its target is destroyed,
// so it is the way to keep anything past the current call (across a routine's wait, in physics
// user data, in a field).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->Handle() : ObjectHandle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(ObjectTable::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // True when the handle was set at all, live or not.
    bool WasSet() const { return handle_.index != 0; }
    ObjectHandle Handle() const { return handle_; }

private:
    ObjectHandle handle_;
};

} // namespace engine
