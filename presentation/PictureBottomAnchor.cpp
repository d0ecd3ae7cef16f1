/*
 * Asks the shared resolution setter for the bottom edge on each late update, and leaves the object
 * alone until the reference height is above zero.
 */
#include "presentation/PictureBottomAnchor.h"

#include "engine/scene/Transform.h"
#include "presentation/ReferenceResolutionSetter.h"

void PictureBottomAnchor::ManagedLateUpdate() {
    const ReferenceResolutionSetter* setter = ReferenceResolutionSetter::Instance();
    if (!setter || setter->ReferenceHeight() <= 0) return;
    const engine::Vec2 own = transform().Position();
    transform().SetPosition({own.x, setter->GetYExtentBottom() + height});
}
