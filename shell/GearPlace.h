#pragma once
#include <vector>

#include "engine/render/PixelRect.h"
#include "shell/OverlayPainter.h"

namespace app {

// Where the frame's gear button goes in a picture picW pixels wide: at the top-right
// corner, or as little to the left of it as keeps it off every one of the game's `buttons` (their
// areas in picture pixels, shown or not yet: the story shows them later), so it covers none of
// them at any width.
OverlayPainter::Rect GearPlace(int picW, const std::vector<engine::PixelRect>& buttons);

} // namespace app
