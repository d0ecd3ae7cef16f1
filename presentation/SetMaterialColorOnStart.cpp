/*
 * Hands the configured colour to the renderer, or does nothing without one.
 */
#include "presentation/SetMaterialColorOnStart.h"

void SetMaterialColorOnStart::Start() {
    if (engine::SpriteRenderer* renderer = coloredRenderer.Get()) renderer->SetMaterialColor(materialColorId, color);
}
