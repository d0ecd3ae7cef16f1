#pragma once
#include <cstdint>

#include "interaction/Interactable.h"

// The interactable the cursor can pick: it works with a 2D collider, and of several under the
// cursor the one with the greatest SortOrder is picked.
class Interactable2D : public Interactable {
public:
    int32_t sortOrder = 0;

    // For run-time changes on top of the scene's sortOrder.
    int32_t SortOrderAdjustment() const { return sortOrderAdjustment; }
    void SetSortOrderAdjustment(int32_t adjustment) { sortOrderAdjustment = adjustment; }
    int32_t SortOrder() const { return sortOrder + sortOrderAdjustment; }

    bool CollisionIs2D() const override { return true; }

private:
    int32_t sortOrderAdjustment = 0;
};
