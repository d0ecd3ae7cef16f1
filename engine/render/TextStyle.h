#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/TextAnchor.h"

namespace engine {

// How a label lays out its text.
struct TextStyle {
    std::string font;      // path of the font file; empty for Font::DefaultPath()
    int fontSize = 16;     // pixels; multiples of 16 stay crisp with the game's font
    float lineSpacing = 1; // multiplies the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color = Color::Black();
    Vec2 rectSize{160, 30}; // pixels; a width of 0 or less turns wrapping off
    Vec2 pivot{0.5f, 0.5f}; // origin of the local space within the rectangle, (0, 0) bottom-left
    bool wrap = true;
    bool richText = true;

    bool operator==(const TextStyle&) const = default;
};

} // namespace engine
