#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GlyphAtlas.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One face at one pixel size, with its glyphs rendered into an atlas as they are first needed.
// The game's font is GNU Unifont at 16 px (Latin and CJK); its multiples stay pixel-crisp.
class Font {
public:
    struct Glyph {
        int advance = 0;
        int page = -1; // atlas page, -1 for a glyph without an image (blanks)
        PixelRect source;
        // The image's top-left corner from the pen position on the line's top (ascent) line.
        int offsetX = 0, offsetY = 0;
    };

    // Cached by path and size: the same pair gives the same font. Logs and answers nullptr when
    // the file cannot be opened. An empty path means DefaultPath().
    static std::shared_ptr<Font> Get(const std::string& path, int pixelSize);
    static const std::string& DefaultPath();
    static void SetDefaultPath(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return size; }
    int Ascent() const { return ascent; }
    int Descent() const { return descent; } // positive, below the baseline
    int LineSkip() const { return lineSkip; }
    const Glyph& GetGlyph(char32_t codepoint);
    GlyphAtlas& Atlas() { return atlas; }

private:
    Font() = default;
    TTF_Font* font = nullptr;
    std::string path;
    int size = 0, ascent = 0, descent = 0, lineSkip = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    GlyphAtlas atlas;
};

} // namespace engine
