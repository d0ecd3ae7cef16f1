/*
 * Checks a sheet's JSON and computes its sprite rectangles without touching the image. The
 * constructor parses the text and checks the top level, which is enough to learn the texture's
 * name; Cut needs the texture's size and so runs after the caller has loaded it. The parsed
 * document is kept between the two so that later faults can still be reported at their place in
 * the file.
 */
#include "engine/diag/Quote.h"
#include "engine/render/SpriteSheetReader.h"

#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {
namespace {

void CheckKeys(const JsonNode& object, std::initializer_list<std::string_view> known, const char* what) {
    for (const JsonMember& m : object.Members()) {
        bool ok = false;
        for (std::string_view k : known) ok = ok || m.key == k;
        if (!ok) m.Error(std::string("unknown ") + what + " key " + Quote(m.key));
    }
}

Vec2 ReadPivot(const JsonNode& node) {
    if (!node.IsArray() || node.Size() != 2) node.Error("\"pivot\" must be [x, y]");
    return {node.At(0).AsFloat(), node.At(1).AsFloat()};
}

// Leaves `fallback` when the object names no "pixelsPerUnit".
float ReadPixelsPerUnit(const JsonNode& object, float fallback) {
    JsonNode v = object.Get("pixelsPerUnit");
    if (v.IsMissing()) return fallback;
    // Written as !(x > 0) so that NaN is refused as well.
    if (!v.IsNumber() || !(v.AsFloat() > 0)) v.Error("\"pixelsPerUnit\" must be a positive number");
    return v.AsFloat();
}

int ReadPositive(const JsonNode& node, const char* what) {
    int v = node.AsInt();
    if (v <= 0) node.Error(std::string(what) + " must be at least one pixel");
    return v;
}

// Written so that no sum can overflow: x and w are checked against the width apart.
bool Inside(const PixelRect& r, int width, int height) {
    // With x 2147483647 and w 16, x + w would overflow, while 64 - 16 = 48 is plainly less than x.
    // Negative sizes are not caught here; the caller has to refuse them first.
    return r.x >= 0 && r.y >= 0 && r.w <= width && r.h <= height && r.x <= width - r.w && r.y <= height - r.h;
}

} // namespace

SpriteSheetReader::SpriteSheetReader(std::string_view text, std::string fileName)
    : doc_(JsonDocument::Parse(text, std::move(fileName))) {
    const JsonNode root = doc_.Root();
    root.ExpectObject();
    CheckKeys(root, {"texture", "pivot", "pixelsPerUnit", "grid", "sprites"}, "sprite sheet");
    const JsonNode texture = root.Require("texture");
    texture_ = texture.AsString();
    if (texture_.empty()) texture.Error("\"texture\" must name the PNG");
}

void SpriteSheetReader::TextureError(const std::string& message) const { doc_.Root().Get("texture").Error(message); }

std::vector<SpriteSheetReader::Entry> SpriteSheetReader::Cut(int width, int height, const std::string& stem) const {
    const JsonNode root = doc_.Root();
    std::vector<Entry> out;
    Vec2 pivot{0.5f, 0.5f};
    if (JsonNode p = root.Get("pivot")) pivot = ReadPivot(p);
    // The sheet's own pivot and pixels per unit serve each grid cell, and each sprite entry that
    // names none.
    const float ppu = ReadPixelsPerUnit(root, Sprite::DEFAULT_PIXELS_PER_UNIT);

    if (JsonNode grid = root.Get("grid")) {
        grid.ExpectObject();
        CheckKeys(grid, {"cellWidth", "cellHeight", "count", "names"}, "grid");
        const int cw = ReadPositive(grid.Require("cellWidth"), "grid cells");
        const int ch = ReadPositive(grid.Require("cellHeight"), "grid cells");
        // Whole cells only: a width of 70 with cells of 16 gives 4 columns and leaves the last 6
        // pixels out.
        const int columns = width / cw;
        // Widened before multiplying, as the product of two ints may not fit an int. A cell larger
        // than the texture gives 0 cells, so count can only be 0 and the loop never divides by
        // zero columns.
        const int64_t cells = static_cast<int64_t>(columns) * (height / ch);
        int64_t count = cells;
        if (JsonNode c = grid.Get("count")) {
            count = c.AsInt64();
            if (count < 0 || count > cells) c.Error("grid \"count\" must be between 0 and " + std::to_string(cells));
        }
        JsonNode names = grid.Get("names");
        if (names) names.ExpectArray();
        for (int64_t i = 0; i < count; ++i) {
            Entry e;
            e.name = stem + "_" + std::to_string(i);
            // A names list shorter than count leaves the remaining cells their numbered names;
            // surplus names are ignored.
            if (names && static_cast<size_t>(i) < names.Size()) e.name = names.At(static_cast<size_t>(i)).AsString();
            // Cells run along a row first: with 4 columns of 16 by 16, cell 5 is column 1, row 1,
            // at (16, 16).
            e.rect = {static_cast<int>(i % columns) * cw, static_cast<int>(i / columns) * ch, cw, ch};
            e.pivot = pivot;
            e.pixelsPerUnit = ppu;
            out.push_back(std::move(e));
        }
    }
    if (JsonNode sprites = root.Get("sprites")) {
        sprites.ExpectObject();
        for (const JsonMember& m : sprites.Members()) {
            const JsonNode entry = m.value;
            entry.ExpectObject();
            CheckKeys(entry, {"rect", "pivot", "pixelsPerUnit"}, "sprite");
            const JsonNode rect = entry.Require("rect");
            if (!rect.IsArray() || rect.Size() != 4) rect.Error("\"rect\" must be [x, y, width, height]");
            Entry e;
            e.name = m.key;
            e.rect = {rect.At(0).AsInt(), rect.At(1).AsInt(), rect.At(2).AsInt(), rect.At(3).AsInt()};
            // Must come before Inside, which assumes positive sizes.
            if (e.rect.w <= 0 || e.rect.h <= 0) rect.Error("a sprite's width and height must be at least one pixel");
            if (!Inside(e.rect, width, height))
                rect.Error("the rect leaves the " + std::to_string(width) + "x" + std::to_string(height) + " texture");
            e.pivot = pivot;
            if (JsonNode p = entry.Get("pivot")) e.pivot = ReadPivot(p);
            e.pixelsPerUnit = ReadPixelsPerUnit(entry, ppu);
            out.push_back(std::move(e));
        }
    }
    return out;
}

} // namespace engine
