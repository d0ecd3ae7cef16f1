#pragma once
#include "core/ManagedBehaviour.h"

// Keeps its object a fixed height above the bottom edge of the low-resolution picture, late in
// every frame, so a row of interface sits on the edge whether the picture is 240 or 280 rows
// high. Only y changes; without a resolution setter the object stays where it is.
class PictureBottomAnchor : public ManagedBehaviour {
public:
    float height = 0; // world units from the picture's bottom edge to the object's position

    bool UpdateWhenPaused() const override { return true; }
    void ManagedLateUpdate() override;
};
