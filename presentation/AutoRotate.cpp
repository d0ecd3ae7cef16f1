#include "presentation/AutoRotate.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void AutoRotate::ManagedUpdate() {
    // Read from the local angle in both cases: under a turned parent a world spin therefore
    // settles on the local angle plus the step.
    float angle = transform().LocalRotation() + rotationSpeed.z * engine::Time::DeltaTime();
    if (local)
        transform().SetLocalRotation(angle);
    else
        transform().SetRotation(angle);
}
