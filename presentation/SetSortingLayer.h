#pragma once
#include <string>

#include "engine/scene/Component.h"

// Render-order settings of its object's sprite renderer, changed from scene events.
class SetSortingLayer : public engine::Component {
public:
    int sortingOrder = 0;
    int additiveSortingOrder = 0;

    void ApplySorting(const std::string& sortingLayer, int order);
    // Scene bindings carry one argument: the layer, with the order set on the component.
    void ApplySorting(const std::string& sortingLayer) { ApplySorting(sortingLayer, sortingOrder); }
    void SetAdditiveSortingOrder(int order);
};
