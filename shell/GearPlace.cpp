/*
 * Slides a 24-pixel square left from the top-right corner in steps of two until it overlaps no
 * button, and answers the corner if the right half has no such place.
 */
#include "shell/GearPlace.h"

namespace app {
namespace {

using Rect = OverlayPainter::Rect;

constexpr int kSize = 24, kMargin = 4;

// Strict comparisons: rectangles that only touch do not overlap.
bool Overlap(const Rect& a, const engine::PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

Rect GearPlace(int picW, const std::vector<engine::PixelRect>& buttons) {
    const Rect corner{picW - kSize - kMargin, kMargin, kSize, kSize};
    for (Rect gear = corner; gear.x >= picW / 2; gear.x -= 2) {
        bool free = true;
        for (const engine::PixelRect& button : buttons) free = free && !Overlap(gear, button);
        if (free) return gear;
    }
    return corner;
}

} // namespace app
