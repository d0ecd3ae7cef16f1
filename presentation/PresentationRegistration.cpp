// The presentation components scene files can name, and their fields.
#include "engine/scene/Registry.h"
#include "presentation/PixelSnapElement.h"
#include "presentation/PixelSnapSprite.h"
#include "presentation/PixelSnapText.h"
#include "presentation/ReferenceResolutionSetter.h"
#include "presentation/RenderTextureRelativePosition.h"
#include "presentation/RenderTextureSetter.h"

BUDDY_REGISTER_COMPONENT(ReferenceResolutionSetter, t) {
    t.Field("referenceHeightMin", &ReferenceResolutionSetter::referenceHeightMin)
        .Field("referenceHeightMax", &ReferenceResolutionSetter::referenceHeightMax)
        .Field("referenceHeightMultiplier", &ReferenceResolutionSetter::referenceHeightMultiplier)
        .Field("minAspectRatio", &ReferenceResolutionSetter::minAspectRatio)
        .Field("renderTextureSetter", &ReferenceResolutionSetter::renderTextureSetter)
        .Field("sortingLayerOrder", &ReferenceResolutionSetter::sortingLayerOrder);
}

BUDDY_REGISTER_COMPONENT(RenderTextureSetter, t) {
    t.Field("pixelSceneCameras", &RenderTextureSetter::pixelSceneCameras)
        .Field("renderImages", &RenderTextureSetter::renderImages);
}

BUDDY_REGISTER_COMPONENT(PixelSnapSprite, t) { (void)t; }
BUDDY_REGISTER_COMPONENT(PixelSnapText, t) { (void)t; }

BUDDY_REGISTER_COMPONENT(RenderTextureRelativePosition, t) {
    t.Field("renderCamera", &RenderTextureRelativePosition::renderCamera)
        .Field("targetTransform", &RenderTextureRelativePosition::targetTransform)
        .Field("offset", &RenderTextureRelativePosition::offset);
}
