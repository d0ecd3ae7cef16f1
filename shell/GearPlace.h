#pragma once
#include "shell/OverlayPainter.h"

namespace app {

// Where the frame's gear button goes in a picture of picW x picH pixels: at the top-right
// corner, or as little to the left of it as keeps it off every button of the loaded scenes
// (shown or not yet: the story shows them later), so it covers none of them at any width.
OverlayPainter::Rect GearPlace(int picW, int picH);

} // namespace app
