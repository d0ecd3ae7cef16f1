#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace app {

// Draws the desktop frame's panels straight into the window, over the finished picture, in the
// picture's own pixels: every unit is `scale` screen pixels, so the game's button sprites and
// 16 px Unifont stay whole-pixel crisp. Units run from the picture's top-left corner, y down.
class OverlayPainter {
public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    };
    struct Rgba {
        uint8_t r = 0, g = 0, b = 0, a = 255;
    };

    explicit OverlayPainter(std::string contentRoot);
    ~OverlayPainter();
    OverlayPainter(const OverlayPainter&) = delete;
    OverlayPainter& operator=(const OverlayPainter&) = delete;

    // Where the picture lies in the window this frame: its size in units and the scale.
    void Place(SDL_Renderer* renderer, int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, int scale);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Scale() const { return scale_; }
    // A window pixel (origin top-left) in units.
    void ToUnits(float windowX, float windowY, int& x, int& y) const;
    // A rectangle of units in window pixels (origin top-left).
    SDL_Rect OnWindow(Rect rect) const;

    void Fill(Rect rect, Rgba color);
    // A 9-slice sprite of content/Sprites/UI stretched over rect (borders in units).
    void NineSlice(const std::string& sprite, Rect rect, int left, int right, int top, int bottom);
    void Sprite(const std::string& sprite, int x, int y);
    // One line of text with its top-left at (x, y); answers its width.
    int Text(const std::string& utf8, int x, int y, Rgba color);
    int TextWidth(const std::string& utf8);
    // How far one character moves the pen, in units (kept once asked).
    int Advance(char32_t c);
    static constexpr int kLineHeight = 16;
    // Text drawn `size` times as large, a whole number so the font's pixels stay square.
    void SetTextSize(int size) { textSize_ = size < 1 ? 1 : size; }
    int TextSize() const { return textSize_; }
    int LineHeight() const { return kLineHeight * textSize_; }

private:
    SDL_Texture* TextTexture(const std::string& utf8, Rgba color, int& w, int& h);
    void ForgetTextures();
    bool OpenFont();

    std::string contentRoot_;
    SDL_Renderer* renderer_ = nullptr;
    uint32_t generation_ = 0;
    TTF_Font* font_ = nullptr;
    int width_ = 0, height_ = 0, scale_ = 1, originX_ = 0, originY_ = 0;
    int textSize_ = 1;
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUse = 0;
        std::vector<uint8_t> alpha; // sprites: each pixel's, row by row
    };
    // Whether the sprite's pixels in `src` are all opaque: copied without blending, which SDL's
    // software renderer does several times faster.
    static bool Opaque(const Cached& sprite, const SDL_Rect& src);
    const Cached* SpriteEntry(const std::string& sprite);
    std::map<std::string, Cached> sprites_;
    std::map<std::string, Cached> texts_;
    std::unordered_map<char32_t, int> advances_;
    uint64_t uses_ = 0;
};

} // namespace app
