#include "engine/scene/ObjectTable.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct Delayed {
    ObjectHandle handle;
    float remaining;
};

struct TableState {
    std::vector<uint32_t> freeSlots;
    std::vector<Delayed> delayed;
    std::vector<Object*> scheduled; // destroy at the frame's destruction point
    std::vector<Object*> dead;      // torn down, memory freed at the destruction point
    size_t live = 0;
    uint64_t destroyed = 0;
};

TableState& T() {
    static TableState state;
    return state;
}

bool OwnerIsDead(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o)) return c->Owner() && c->Owner()->IsDestroyed();
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->Parent() && g->Parent()->IsDestroyed();
    return false;
}

} // namespace

ObjectHandle ObjectTable::Add(Object* object) {
    TableState& t = T();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    ++t.live;
    return {index, slots_[index].generation};
}

void ObjectTable::Invalidate(ObjectHandle h) {
    TableState& t = T();
    if (h.index == 0 || h.index >= slots_.size() || slots_[h.index].generation != h.generation) return;
    slots_[h.index].object = nullptr;
    ++slots_[h.index].generation;
    t.freeSlots.push_back(h.index);
    --t.live;
    ++t.destroyed;
}

void ObjectTable::Renew(Object& object) {
    if (object.IsDestroyed() || Resolve(object.handle_) != &object) return;
    Invalidate(object.handle_);
    object.handle_ = Add(&object);
}

void ObjectTable::ScheduleDestroy(Object* object, float delay) {
    TableState& t = T();
    if (delay > 0) {
        t.delayed.push_back({object->Handle(), delay});
        return;
    }
    if (std::find(t.scheduled.begin(), t.scheduled.end(), object) == t.scheduled.end())
        t.scheduled.push_back(object);
}

void ObjectTable::DestroyNow(Object* object) {
    if (object->IsDestroyed()) return;
    object->OnMarkDestroyed();
    object->MarkDestroyed();
    T().dead.push_back(object);
}

void ObjectTable::AdvanceDelayed(float deltaTime) {
    TableState& t = T();
    for (size_t i = 0; i < t.delayed.size();) {
        Delayed& d = t.delayed[i];
        d.remaining -= deltaTime;
        if (d.remaining <= 0) {
            ObjectHandle h = d.handle;
            t.delayed[i] = t.delayed.back();
            t.delayed.pop_back();
            if (Object* o = Resolve(h)) ScheduleDestroy(o, 0);
        } else {
            ++i;
        }
    }
}

void ObjectTable::FlushDestroyed() {
    TableState& t = T();
    // Destroying may schedule more (OnDestroy destroying others): loop until quiet.
    while (!t.scheduled.empty()) {
        std::vector<Object*> batch;
        batch.swap(t.scheduled);
        for (Object* o : batch)
            if (Resolve(o->Handle()) == o) DestroyNow(o);
    }
    // Free from the outermost owner: an object whose owner is dead goes with it.
    std::vector<Object*> dead;
    dead.swap(t.dead);
    // First, while everything is still in memory, keep those whose owner lives on (the others go
    // with their owner); then free those from the back, newest first, so that detaching from long
    // lists of roots stays linear.
    std::erase_if(dead, OwnerIsDead);
    for (auto it = dead.rbegin(); it != dead.rend(); ++it) {
        Object* o = *it;
        if (auto* c = dynamic_cast<Component*>(o)) {
            if (c->Owner()) c->Owner()->DetachComponent(c).reset();
            else delete c;
        } else if (auto* g = dynamic_cast<GameObject*>(o)) {
            if (g->Parent()) g->Parent()->DetachChild(g).reset();
            else if (g->GetScene()) g->GetScene()->DetachRoot(g).reset();
            else delete g;
        } else {
            delete o;
        }
    }
}

size_t ObjectTable::LiveCount() { return T().live; }

uint64_t ObjectTable::DestroyCount() { return T().destroyed; }

} // namespace engine
