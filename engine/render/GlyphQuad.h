#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/PixelRect.h"

namespace engine {

class Font;

// One laid-out character of a text. Every character but the plain space (U+0020) and rich-text
// tags owns one, line breaks included (those have no width and draw nothing), in text order.
// Positions are in the label's local pixel space: y up, origin at the label's pivot.
struct GlyphQuad {
    // The character's box: bottom-left, top-left, top-right, bottom-right. Its width is the
    // advance and its height the font's ascent plus descent, so the centre is where a
    // single-letter label centred on it shows the letter at the same place.
    Vec2 corners[4];
    int charIndex = 0; // in 16-bit text units of the label's text (tags counted)
    int byteIndex = 0; // in the UTF-8 string
    char32_t codepoint = 0;
    Color color;

    // Drawing: the glyph's image on the font's atlas page, its top-left corner in local space.
    Font* font = nullptr;
    int page = -1;
    PixelRect source;
    Vec2 imageTopLeft;

    Vec2 Center() const { return (((corners[0] + corners[1]) + corners[2]) + corners[3]) * 0.25f; }
};

} // namespace engine
