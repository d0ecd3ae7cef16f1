#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <map>
#include <utility>

#include "engine/diag/Log.h"
#include "engine/platform/KnownFolders.h"
#include "engine/platform/Utf8Path.h"

namespace engine {
namespace {

std::string& DefaultPathSetting() {
#ifdef _WIN32
    // Windows has no copy of its own: the game ships the file beside the program.
    static std::string path = Utf8Path::Text(KnownFolders::ProgramFolder() / "unifont.otf");
#else
    static std::string path = "/usr/share/fonts/opentype/unifont/unifont.otf";
#endif
    return path;
}

// Weak references, so the cache does not keep fonts open: once the last user lets go, the face
// closes and the next Get opens it again.
std::map<std::pair<std::string, int>, std::weak_ptr<Font>>& Cache() {
    static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
    return cache;
}

std::string CodePointName(char32_t cp) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    return name;
}

} // namespace

const std::string& Font::DefaultPath() { return DefaultPathSetting(); }
void Font::SetDefaultPath(const std::string& path) { DefaultPathSetting() = path; }

std::shared_ptr<Font> Font::Get(const std::string& pathIn, int pixelSize) {
    const std::string& path = pathIn.empty() ? DefaultPath() : pathIn;
    if (pixelSize <= 0) pixelSize = 1;
    auto key = std::make_pair(path, pixelSize);
    // Indexing adds an empty entry for a new key, so unknown and expired fonts both fail the lock
    // and go on to load. A failed load stores nothing, and the next call tries and logs again.
    if (auto found = Cache()[key].lock()) return found;

    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("font: SDL_ttf would not start: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        Log::Error("font: cannot open " + path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_MONO);
    // The private constructor rules out make_shared. From here the destructor closes the face.
    std::shared_ptr<Font> font(new Font());
    font->font = f;
    font->path = path;
    font->size = pixelSize;
    font->ascent = TTF_FontAscent(f);
    // SDL_ttf gives the descent as a negative number; the sign is turned to match Descent().
    font->descent = -TTF_FontDescent(f);
    font->lineSkip = TTF_FontLineSkip(f);
    Cache()[key] = font;
    return font;
}

Font::~Font() {
    // Fonts can outlive SDL_ttf in static destruction; it then owns nothing more to free.
    if (font && TTF_WasInit()) TTF_CloseFont(font);
}

const Font::Glyph& Font::GetGlyph(char32_t cp) {
    auto it = glyphs.find(cp);
    if (it != glyphs.end()) return it->second;
    Glyph g;
    // A face without the character draws its box: a font cut down too far, or text it never had.
    if (cp > U' ' && !TTF_GlyphIsProvided32(font, Uint32(cp)))
        Log::Error("font: " + path + " has no glyph for " + CodePointName(cp));
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    // The extents start at zero, so a failed metrics call also counts as blank: the glyph keeps
    // page -1 and advance 0.
    bool blank = cp == U' ' || cp == U'\n' || cp == U'\t' || cp == U'\r' || maxx <= minx || maxy <= miny;
    if (!blank) {
        SDL_Surface* image = TTF_RenderGlyph32_Blended(font, Uint32(cp), SDL_Color{255, 255, 255, 255});
        if (image) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(image);
            if (argb) {
                GlyphAtlas::Place place = atlas.Add(argb);
                g.page = place.page;
                g.source = place.rect;
                // The rendered image spans the line from its ascent, starting at the pen.
                g.offsetX = minx < 0 ? minx : 0;
                g.offsetY = 0;
                SDL_FreeSurface(argb);
            }
        }
    }
    // Stored even when rendering failed, so a missing character is logged once per font, not at
    // each draw. Map growth does not move the elements, so returned references stay valid while
    // the font lives.
    return glyphs.emplace(cp, g).first->second;
}

} // namespace engine
