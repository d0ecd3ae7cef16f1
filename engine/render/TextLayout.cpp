/*
 * Turns a label's text into positioned character quads. A setter that finds a real change marks
 * the layout dirty, and the next query runs the build: text is decoded into items with rich-text
 * tags consumed, items are split into lines, and lines are measured and placed. Items and quads
 * borrow raw font pointers, so the build hands its fonts to a member that keeps them alive. Lines
 * are stacked downwards in whole pixels and flipped to y up when the quads are written.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/diag/Log.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// Reads the character at i and moves i past it; i must be below the size. The lead byte gives the
// number of continuation bytes, and each adds six bits: E2 82 AC starts as 2, becomes 0x82, then
// 0x20AC.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A stray continuation byte, or a sequence cut off by the end of the text, uses up one byte,
    // so decoding always moves on.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = static_cast<unsigned char>(s[i + k]);
        if ((n >> 6) != 2) {
            ++i; // a broken sequence shows one replacement character per bad byte
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Scripts written without blanks between words: a line may break next to any of their characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsClosing(char32_t c) {
    static constexpr std::u32string_view closing =
        U"，。！？、」』）】》〉〕；：…‥”’・ー～々ゝゞぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?;:)]}%";
    return closing.find(c) != std::u32string_view::npos;
}

bool IsOpening(char32_t c) {
    static constexpr std::u32string_view opening = U"「『（【《〈〔“‘([{";
    return opening.find(c) != std::u32string_view::npos;
}

bool StartsWith(std::string_view s, size_t at, std::string_view prefix) {
    return s.substr(at, prefix.size()) == prefix;
}

// The font of `size` among those this layout uses, loaded on first need; nullptr when none loads.
Font* FontOfSize(std::vector<std::shared_ptr<Font>>& used, const std::string& path, int size) {
    for (auto& f : used)
        if (f->PixelSize() == size) return f.get();
    auto f = Font::Get(path, size);
    if (!f) return nullptr;
    used.push_back(f);
    return f.get();
}

} // namespace

// font and glyph are borrowed: the list of used fonts must outlive the items, and a glyph
// reference must stay valid while later glyphs are fetched.
struct TextLayout::Item {
    char32_t cp = 0;
    int byteIndex = 0, charIndex = 0;
    Color color;
    Font* font = nullptr;
    int advance = 0;
    const Font::Glyph* glyph = nullptr;
    bool Space() const { return cp == U' '; }
    bool Newline() const { return cp == U'\n'; }
};

// A half-open range [begin, end). The newline that ends a line belongs to it: "ab\ncd" gives [0,
// 3) and [3, 5).
struct TextLayout::Line {
    int begin, end;
};

void TextLayout::SetText(std::string_view t) {
    if (t == text) return;
    text = std::string(t);
    dirty = true;
}

void TextLayout::SetStyle(const TextStyle& s) {
    if (s == style) return;
    style = s;
    dirty = true;
}

bool TextLayout::Update() {
    if (!dirty) return false;
    Build();
    dirty = false;
    ++layoutCount;
    return true;
}

const std::vector<GlyphQuad>& TextLayout::Quads() {
    Update();
    return quads;
}

int TextLayout::LineCount() {
    Update();
    return lineCount;
}

Vec2 TextLayout::PreferredSize() {
    Update();
    return preferred;
}

void TextLayout::Build() {
    quads.clear();
    lineCount = 0;
    preferred = {};
    std::vector<std::shared_ptr<Font>> used;
    Font* baseFont = FontOfSize(used, style.font, style.fontSize > 0 ? style.fontSize : 1);
    if (!baseFont) {
        // Without a base font the layout stays empty, and since Update clears dirty afterwards, it
        // is not tried again until the text or style changes.
        fonts.clear();
        return;
    }
    const std::vector<Item> items = ReadItems(*baseFont, used);
    fonts = std::move(used);
    Place(items, BreakLines(items), *baseFont);
}

// Characters with their colour and size; tags consumed.
std::vector<TextLayout::Item> TextLayout::ReadItems(Font& baseFont, std::vector<std::shared_ptr<Font>>& used) const {
    std::vector<Item> items;
    std::vector<Color> colors{style.color};
    std::vector<int> sizes{baseFont.PixelSize()};
    int charIndex = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (style.richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string_view tag(text.data() + i, close - i + 1);
                bool consumed = false;
                if (StartsWith(tag, 0, "<color=")) {
                    std::string_view value = tag.substr(7, tag.size() - 8);
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (auto c = Color::FromHex(value)) {
                        // The tag's alpha is scaled by the label's, not by an enclosing tag's, so
                        // fading the label fades coloured runs too: 0.5 in a label at 0.5 gives
                        // 0.25.
                        colors.push_back(Color(c->r, c->g, c->b, c->a * style.color.a));
                        consumed = true;
                    }
                } else if (tag == "</color>") {
                    if (colors.size() > 1) colors.pop_back();
                    consumed = true;
                } else if (StartsWith(tag, 0, "<size=")) {
                    std::string value(tag.substr(6, tag.size() - 7));
                    char* end = nullptr;
                    long n = std::strtol(value.c_str(), &end, 10);
                    // The whole value must be a number from 1 to 512; 24px stops at the p, and the
                    // tag is then shown as plain text.
                    if (!value.empty() && end && *end == '\0' && n > 0 && n <= 512) {
                        sizes.push_back(int(n));
                        consumed = true;
                    }
                } else if (tag == "</size>") {
                    if (sizes.size() > 1) sizes.pop_back();
                    consumed = true;
                }
                if (consumed) {
                    // The tag's own characters still count in the text's positions.
                    for (char ch : tag)
                        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++charIndex;
                    i = close + 1;
                    continue;
                }
            }
        }
        Item item;
        item.byteIndex = int(i);
        item.charIndex = charIndex;
        item.cp = DecodeUtf8(text, i);
        // Positions count UTF-16 units, so a character beyond U+FFFF takes two: in an a, an emoji
        // of four bytes and a b, the b has charIndex 3 but byteIndex 5.
        charIndex += item.cp >= 0x10000 ? 2 : 1;
        if (item.cp == U'\r') continue;
        item.color = colors.back();
        item.font = FontOfSize(used, style.font, sizes.back());
        if (!item.font) item.font = &baseFont;
        item.glyph = &item.font->GetGlyph(item.cp);
        items.push_back(item);
    }
    for (Item& it : items) it.advance = it.Newline() ? 0 : it.glyph->advance;
    return items;

}

// Lines as ranges of items: at each newline, and where wrapping finds the line full.
std::vector<TextLayout::Line> TextLayout::BreakLines(const std::vector<Item>& items) const {
    std::vector<Line> lines;
    const bool wrapping = style.wrap && style.rectSize.x > 0;
    const float maxWidth = style.rectSize.x;
    auto breakAllowed = [&](int p, bool kinsoku) {
        const Item& before = items[p - 1];
        const Item& after = items[p];
        bool opportunity = (before.Space() && !after.Space()) || BreaksAnywhere(before.cp) || BreaksAnywhere(after.cp);
        if (!opportunity) return false;
        return !kinsoku || (!IsClosing(after.cp) && !IsOpening(before.cp));
    };
    // Searches back from the first item that does not fit for the latest break, first with the
    // punctuation rule, then without it. In "hello world" overflowing at index 9, it walks down to
    // 6, the w. The result is above start, so each wrapped line takes at least one item.
    auto findBreak = [&](int start, int overflow) {
        for (bool kinsoku : {true, false})
            for (int p = overflow; p > start; --p)
                if (breakAllowed(p, kinsoku)) return p;
        // One word wider than the line: break between letters, still keeping punctuation.
        for (int p = overflow; p > start + 1; --p)
            if (!IsClosing(items[p].cp) && !IsOpening(items[p - 1].cp)) return p;
        return overflow;
    };
    {
        int n = int(items.size());
        int start = 0, k = 0;
        int pen = 0;
        bool lineHasInk = false; // anything but blanks in items[start, k)
        while (k < n) {
            const Item& it = items[k];
            if (it.Newline()) {
                lines.push_back({start, k + 1});
                start = k + 1;
                k = start;
                pen = 0;
                lineHasInk = false;
                continue;
            }
            // Blanks may hang over the edge, and a line without ink takes its first character
            // however wide, or the loop would not advance. At width 160 and pen 152, an advance of
            // 8 still fits and 9 wraps.
            if (wrapping && !it.Space() && lineHasInk && float(pen + it.advance) > maxWidth) {
                int b = findBreak(start, k);
                lines.push_back({start, b});
                while (b < n && items[b].Space()) ++b;
                start = b;
                k = b;
                pen = 0;
                lineHasInk = false;
                continue;
            }
            pen += it.advance;
            lineHasInk = lineHasInk || !it.Space();
            ++k;
        }
        // Empty text still has one line, and a final newline opens an empty one, so "a\n" has two.
        // Blanks swallowed by the last wrap add none. lines.empty() is tested first because back()
        // needs an item.
        if (start < n || lines.empty() || items.back().Newline()) lines.push_back({start, n});
    }
    return lines;
}

// Vertical metrics per line, then every character's quad, aligned in the rectangle.
void TextLayout::Place(const std::vector<Item>& items, const std::vector<Line>& lines, const Font& baseFont) {
    struct Metrics {
        int ascent, descent, skip, width;
    };
    std::vector<Metrics> metrics;
    for (const Line& line : lines) {
        Metrics m{0, 0, 0, 0};
        // Trailing blanks are left out of the width, so they do not shift centred or right-aligned
        // text; starting before the line gives a blank line width 0.
        int lastInk = line.begin - 1;
        for (int q = line.begin; q < line.end; ++q)
            if (!items[q].Space() && !items[q].Newline()) lastInk = q;
        for (int q = line.begin; q < line.end; ++q) {
            const Font* f = items[q].font;
            m.ascent = std::max(m.ascent, f->Ascent());
            m.descent = std::max(m.descent, f->Descent());
            m.skip = std::max(m.skip, f->LineSkip());
            if (q <= lastInk) m.width += items[q].advance;
        }
        if (m.skip == 0) {
            m.ascent = baseFont.Ascent();
            m.descent = baseFont.Descent();
            m.skip = baseFont.LineSkip();
        }
        metrics.push_back(m);
    }
    std::vector<int> tops;
    int y = 0, blockWidth = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        tops.push_back(y);
        blockWidth = std::max(blockWidth, metrics[l].width);
        // The last line adds no step, as the block ends at its descent. With a skip of 16, spacing
        // 1.5 and font size 16, lines are 24 + 2 = 26 apart; the gap is not scaled.
        if (l + 1 < lines.size()) y += int(std::lround(metrics[l].skip * style.lineSpacing)) + LineGap(style);
    }
    int blockHeight = lines.empty() ? 0 : y + metrics.back().ascent + metrics.back().descent;
    lineCount = int(lines.size());
    preferred = {float(blockWidth), float(blockHeight)};

    const float W = style.rectSize.x, H = style.rectSize.y;
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving column 2
    // and row 1.
    int column = int(style.alignment) % 3, row = int(style.alignment) / 3;
    // Negative when the block is taller than the rectangle: 52 in 30 gives -11 for the middle row,
    // overflowing both edges alike, and -22 for the lower.
    int offsetY = row == 0 ? 0 : row == 1 ? int(std::floor((H - blockHeight) / 2)) : int(std::floor(H - blockHeight));
    // Local space: y up, origin at the pivot; whole pixels so the text stays crisp.
    const float originX = std::round(-style.pivot.x * W);
    // The rectangle's top edge in local space. The default 160 by 30 with a centred pivot has its
    // top left corner at (-80, 15).
    const float originY = std::round(H * (1 - style.pivot.y));

    for (size_t l = 0; l < lines.size(); ++l) {
        const Metrics& m = metrics[l];
        int offsetX = column == 0 ? 0 : column == 1 ? int(std::floor((W - m.width) / 2)) : int(std::floor(W - m.width));
        int pen = offsetX;
        int baseline = offsetY + tops[l] + m.ascent;
        for (int q = lines[l].begin; q < lines[l].end; ++q) {
            const Item& it = items[q];
            if (!it.Space()) {
                GlyphQuad quad;
                float left = originX + pen, right = left + it.advance;
                float top = originY - float(baseline - it.font->Ascent());
                float bottom = originY - float(baseline + it.font->Descent());
                quad.corners[0] = {left, bottom};
                quad.corners[1] = {left, top};
                quad.corners[2] = {right, top};
                quad.corners[3] = {right, bottom};
                quad.charIndex = it.charIndex;
                quad.byteIndex = it.byteIndex;
                quad.codepoint = it.cp;
                quad.color = it.color;
                quad.font = it.font;
                // A newline gets a quad of zero width with no page, keeping its place in the text.
                quad.page = it.Newline() ? -1 : it.glyph->page;
                quad.source = it.glyph->source;
                quad.imageTopLeft = {left + it.glyph->offsetX, top - it.glyph->offsetY};
                quads.push_back(quad);
            }
            pen += it.advance;
        }
    }
}

} // namespace engine
