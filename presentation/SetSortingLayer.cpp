/*
 * Passes sorting values on to the sprite renderer of the same object, looked up at each call.
 */
#include "presentation/SetSortingLayer.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

void SetSortingLayer::ApplySorting(const std::string& sortingLayer, int order) {
    engine::SpriteRenderer* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSortingOrder(order);
}

// Adds to sortingOrder, not to the last sum, so calls replace each other: with sortingOrder 10,
// passing 2 and then 3 ends at 13.
void SetSortingLayer::SetAdditiveSortingOrder(int order) {
    additiveSortingOrder = order;
    if (engine::SpriteRenderer* renderer = gameObject().GetComponent<engine::SpriteRenderer>())
        renderer->SetSortingOrder(sortingOrder + additiveSortingOrder);
}
