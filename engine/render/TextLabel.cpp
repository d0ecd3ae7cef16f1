/*
 * Copies a label's public fields into its cached layout on each request, so the layout's own
 * comparison decides whether to rebuild, and paints the result at the label's projected position.
 */
#include "engine/render/TextLabel.h"

#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/Projection.h"
#include "engine/scene/GameObject.h"

namespace engine {

TextLabel::TextLabel() {
    color = engine::Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f);
    size = {160, 30};
    All().Add(this);
}

LiveList<TextLabel>& TextLabel::All() {
    static LiveList<TextLabel> list;
    return list;
}

TextLayout& TextLabel::Layout() {
    TextStyle style;
    style.font = font;
    style.fontSize = fontSize;
    style.lineSpacing = lineSpacing;
    style.alignment = alignment;
    style.color = color;
    style.rectSize = size;
    style.pivot = pivot;
    style.wrap = wrap;
    style.richText = richText;
    layout.SetStyle(style);
    layout.SetText(text);
    layout.Update();
    return layout;
}

void TextLabel::Draw(Painter& painter, const Projection& projection) {
    TextLayout& l = Layout();
    const Transform& t = gameObject().GetTransform();
    // Only the x scale counts, with its sign dropped: a label mirrored by a scale of -2 at 3
    // pixels per unit is painted at 6, not at -6.
    float scale = std::fabs(t.LossyScale().x) * projection.pixelsPerUnit;
    Vec2 at = projection.ToTarget(t.Position());
    // Whole target pixels keep glyphs crisp.
    at = {std::round(at.x), std::round(at.y)};
    painter.DrawText(l, at, scale);
}

} // namespace engine
