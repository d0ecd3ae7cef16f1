#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A slot in the object table plus the generation it was given. A handle whose generation no longer
// matches its slot names an object that is gone.
struct ObjectHandle {
    uint32_t index = 0; // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

// Base of everything the scene owns: game objects and components.
//
// Destroying marks: from that call on the object reads as destroyed through every Ref, but its
// memory lives until the end of the frame, so a raw pointer taken earlier in the same call is still
// safe to touch (and must not be kept).
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return name_; }
    // Assigns in place: renaming to a name that fits the old one's buffer allocates nothing.
    void SetName(std::string_view name) { name_.assign(name); }

    ObjectHandle Handle() const { return handle_; }
    bool IsDestroyed() const { return destroyed_; }

    // Destroys now (delay 0) or once `delay` seconds of game time have passed: the disable and
    // destroy calls run then and every Ref reads null from then on; the memory is freed at the
    // frame's destruction point. A null or already destroyed object is ignored.
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object) { Destroy(object, 0); }

    // Resolves a handle to a live object, or nullptr.
    static Object* Resolve(ObjectHandle handle);

protected:
    explicit Object(std::string name = {});

    // Runs the subclass's teardown (disable and destroy calls); called once.
    virtual void OnMarkDestroyed() {}

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectTable;
    void MarkDestroyed();

    std::string name_;
    ObjectHandle handle_;
    bool destroyed_ = false;
};

} // namespace engine
