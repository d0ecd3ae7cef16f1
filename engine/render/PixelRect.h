#pragma once

namespace engine {

// A rectangle of whole pixels: x and y of its top-left corner in image coordinates (y down),
// as image editors and sprite sheets count them.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

} // namespace engine
