#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GlyphQuad.h"
#include "engine/render/TextStyle.h"

namespace engine {

class Font;

// The layout of one label's text: lines broken to fit the rectangle, aligned, every character's
// quad placed. It is rebuilt only when the text or the style changes.
//
// Wrapping breaks at blanks, and anywhere next to a CJK character; a word wider than the
// rectangle breaks between letters. No line starts with closing punctuation (，。！？、」 and
// , . ! ? ; : ) and the like) or ends with opening punctuation: the break moves earlier.
// Rich text understands <color=#RRGGBB> / <color=#RRGGBBAA> ... </color> and <size=N> ... </size>;
// tags are not shown and own no quad. Anything else in angle brackets is plain text.
class TextLayout {
public:
    void SetText(std::string_view text);
    const std::string& Text() const { return text; }
    void SetStyle(const TextStyle& style);
    const TextStyle& Style() const { return style; }

    // Lays out now if anything changed since the last layout; answers whether it did.
    bool Update();
    // The quads of the current text (laying out first if needed).
    const std::vector<GlyphQuad>& Quads();
    int LineCount();
    // Size of the laid-out block in pixels.
    Vec2 PreferredSize();
    // How many times this layout has been built (lets callers check the cache works).
    int LayoutCount() const { return layoutCount; }
    // Pixels between one line's box and the next: the game's font fills its whole line height
    // with CJK glyphs, which would touch without it (2 at 16 px).
    static int LineGap(const TextStyle& style) { return style.fontSize / 8; }

private:
    struct Item;
    struct Line;
    // In three phases: the characters (tags read), the lines they break into, their placement.
    void Build();
    std::vector<Item> ReadItems(Font& baseFont, std::vector<std::shared_ptr<Font>>& used) const;
    std::vector<Line> BreakLines(const std::vector<Item>& items) const;
    void Place(const std::vector<Item>& items, const std::vector<Line>& lines, const Font& baseFont);

    std::string text;
    TextStyle style;
    bool dirty = true;
    int layoutCount = 0;
    int lineCount = 0;
    Vec2 preferred;
    std::vector<GlyphQuad> quads;
    std::vector<std::shared_ptr<Font>> fonts; // keeps every size used alive
};

} // namespace engine
