/*
 * Forwards component state changes to Lifecycle and routine calls to Scheduler, using the
 * component's own handle as the key. A routine starts only while the owner is active in the
 * hierarchy; otherwise the caller gets a default handle.
 */
#include "engine/scene/Component.h"

#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    // Sync is reached only on a real change to a component that is not destroyed, so repeating a
    // value costs nothing.
    if (enabled_ == enabled || IsDestroyed()) return;
    enabled_ = enabled;
    Lifecycle::Sync(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && owner_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine cannot start on an inactive object: it would never be stepped.
    if (IsDestroyed() || !owner_ || !owner_->ActiveInHierarchy()) return {};
    return Scheduler::Start(Handle(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Scheduler::Stop(handle); }

void Component::StopAllRoutines() { Scheduler::StopAllOf(Handle()); }

void Component::OnMarkDestroyed() { Lifecycle::TearDown(*this); }

} // namespace engine
