#pragma once
#include <string>
#include <vector>

#include "engine/render/Graphic.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextLayout.h"

namespace engine {

// A text on a canvas. The layout is built when first needed after a change, and kept.
// Its local pixel space (the glyph quads') has its origin at the label's pivot, y up.
class TextLabel : public Graphic {
public:
    TextLabel();

    std::string text;
    std::string font; // a font file; empty for the game's default font
    int fontSize = 16;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;

    const std::string& Text() const { return text; }
    void SetText(const std::string& t) { text = t; }
    const std::string& Font() const { return font; }
    void SetFont(const std::string& path) { font = path; }
    int FontSize() const { return fontSize; }
    void SetFontSize(int s) { fontSize = s; }
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float s) { lineSpacing = s; }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor a) { alignment = a; }

    // The layout of the current text and settings (rebuilt only after a change).
    TextLayout& Layout();
    const std::vector<GlyphQuad>& GlyphQuads() { return Layout().Quads(); }

    void Draw(Painter& painter, const Projection& projection) override;

    static LiveList<TextLabel>& All();

private:
    TextLayout layout;
};

} // namespace engine
