#pragma once
#include <optional>
#include <vector>

#include "core/TextGlyphLayout.h"
#include "engine/math/Vec3.h"

// World positions of the letters of a laid-out text, from which the typewriter builds one letter
// object per visible character.
class CustomUI {
public:
    CustomUI() = delete;

    struct LetterPosition {
        engine::Vec3 position;
        char16_t character = 0;
    };

    // One entry per character other than the space, in text order, at the world centre of its
    // quad; a position that repeats keeps its first character. Gives nothing (and logs) when the
    // layout holds fewer quads than the text has such characters: the layout is stale.
    static std::optional<std::vector<LetterPosition>> GetTextLetterPositions(const TextGlyphLayout& text);
};
