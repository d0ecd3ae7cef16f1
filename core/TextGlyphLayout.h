#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

// What a text label's last layout rendered, as the renderer hands it to the letter-position code:
// the label's text, and four corner vertices (one quad) per rendered character in the label's
// local space. The renderer emits one quad for every 16-bit unit of the text except the space
// (U+0020); line breaks own a quad too, so that counting stays in step with the text.
struct TextGlyphLayout {
    std::u16string text;
    std::vector<engine::Vec3> vertices;
    // Local to world space; when empty, local space is world space.
    std::function<engine::Vec3(engine::Vec3)> localToWorld;
};
