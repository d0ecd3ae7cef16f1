/*
 * Ties each object to a slot in ObjectTable: construction takes the slot, and marking or deleting
 * the object gives it back, so older handles resolve to null.
 */
#include "engine/scene/Object.h"

#include <vector>

#include "engine/scene/ObjectTable.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) { handle_ = ObjectTable::Add(this); }

// For an object already marked destroyed the handle is stale, and this call changes nothing.
Object::~Object() { ObjectTable::Invalidate(handle_); }

Object* Object::Resolve(ObjectHandle handle) { return ObjectTable::Resolve(handle); }

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    ObjectTable::Invalidate(handle_);
}

void Object::Destroy(Object* object, float delay) {
    if (!object || object->destroyed_) return;
    if (delay > 0) ObjectTable::ScheduleDestroy(object, delay);
    else ObjectTable::DestroyNow(object);
}

} // namespace engine
