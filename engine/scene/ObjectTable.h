#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// The table every Ref resolves through, and the queue of pending destructions. Slots are reused;
// each reuse bumps the generation so stale handles read as null.
class ObjectTable {
public:
    static ObjectHandle Add(Object* object);
    // Frees the handle's slot; a stale handle (already freed) changes nothing.
    static void Invalidate(ObjectHandle handle);
    // Every Ref goes through here, many times a frame: kept inline.
    static Object* Resolve(ObjectHandle h) {
        if (h.index == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }
    // The handle a slot holds now (for a handle kept with part of its generation only).
    static ObjectHandle Current(uint32_t index) {
        return index < slots_.size() ? ObjectHandle{index, slots_[index].generation} : ObjectHandle{};
    }
    // A new handle for a live object: every handle given out before reads as null from now on.
    static void Renew(Object& object);

    static void ScheduleDestroy(Object* object, float delay);
    // Runs the object's teardown now and queues its memory for the end of the frame.
    static void DestroyNow(Object* object);
    // Counts down delayed destructions by the frame's game time and destroys those that are due.
    static void AdvanceDelayed(float deltaTime);
    // The frame's destruction point: destroys what was scheduled, then frees everything destroyed.
    static void FlushDestroyed();

    static size_t LiveCount();

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    // Goes up with every destruction: lists of handles need compacting only when it moved.
    static uint64_t DestroyCount();

private:
    static std::vector<Slot> slots_;
};

// Defined outside the class, where Slot is complete (some compilers refuse it inside).
inline std::vector<ObjectTable::Slot> ObjectTable::slots_{1}; // slot 0 is never live

} // namespace engine
