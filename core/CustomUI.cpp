/*
 * Matches the characters of a text to the glyph quads of its layout, four vertices each, and
 * returns the centre of each quad.
 */
#include "core/CustomUI.h"

#include <algorithm>
#include <string>

#include "engine/diag/Log.h"

using engine::Vec3;

std::optional<std::vector<CustomUI::LetterPosition>> CustomUI::GetTextLetterPositions(const TextGlyphLayout& text) {
    std::vector<LetterPosition> letters;
    letters.reserve(text.vertices.size() / 4);
    size_t q = 0;
    for (char16_t c : text.text) {
        // A space takes no quad here, so q stays put: in "a b" the b uses quad 1.
        if (c == u' ') continue;
        if (4 * q + 3 >= text.vertices.size()) {
            engine::Log::Error("CustomUI.GetTextLetterPositions: the text has more letters than its layout has glyph quads (" +
                               std::to_string(text.vertices.size() / 4) + "); lay it out again first");
            return std::nullopt;
        }
        const Vec3* v = &text.vertices[4 * q];
        Vec3 centre = (((v[0] + v[1]) + v[2]) + v[3]) * 0.25f;
        Vec3 world = text.localToWorld ? text.localToWorld(centre) : centre;
        // The comparison is on final world positions. A repeated one is dropped, but q still
        // advances, so later letters keep their own quads.
        bool taken = std::any_of(letters.begin(), letters.end(), [&](const LetterPosition& l) { return l.position == world; });
        if (!taken) letters.push_back({world, c});
        ++q;
    }
    return letters;
}
