#pragma once
#include "presentation/PixelSnapElement.h"

// Keeps a text on the picture's pixel grid while it is drawn. The text sits at its parent's
// origin under a parent scaled 0.01 (one local unit per picture pixel); its local offset
// cancels the parent's distance from the 0.01 grid.
class PixelSnapText : public PixelSnapElement {
public:
    static constexpr float PPU = 100; // picture pixels per world unit

    void SnapToPixelGrid() override;
    bool SnapsFor(const engine::Camera& camera) const override;
};
