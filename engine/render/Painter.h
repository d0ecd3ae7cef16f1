#pragma once
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/math/Vec2.h"

struct SDL_Renderer;

namespace engine {

class Sprite;
class Texture;
class RenderTexture;
class TextLayout;

// Drawing onto the current target (the window or a render texture) in the target's pixels, y
// down: at once, or into a draw list to be played later. The renderer system and the benchmarks
// draw through it; game code never does.
class Painter {
public:
    // With a list, the calls are recorded there and nothing is drawn.
    explicit Painter(DrawList* record = nullptr);

    // nullptr draws to the window. Answers false when the target cannot be used.
    bool SetTarget(RenderTexture* target);
    void Clear(Color color);
    void SetClip(int x, int y, int w, int h);
    void ClearClip();

    struct SpriteDraw {
        Vec2 pivotAt;          // target pixel where the sprite's pivot lands
        Vec2 scale{1, 1};      // target pixels per sprite pixel
        float rotation = 0;    // degrees, counter-clockwise as the world turns
        bool flipX = false, flipY = false;
        Color tint = Color::White();
        Vec2 textureOffset;    // scrolls the sprite's image, in fractions of its size (wraps)
    };
    void DrawSprite(Sprite& sprite, const SpriteDraw& how);
    // The whole texture stretched over a rectangle of the target (x, y top-left).
    void DrawTexture(Texture& texture, float x, float y, float w, float h, Color tint = Color::White());
    // A label whose pivot lands at pivotAt; scale is target pixels per label pixel.
    void DrawText(TextLayout& layout, Vec2 pivotAt, float scale = 1, Color tint = Color::White());
    void FillRect(float x, float y, float w, float h, Color color);
    // Sets the pixels of a rectangle to the colour, without blending.
    void ClearRect(float x, float y, float w, float h, Color color);

private:
    void Emit(const DrawList::Command& command);

    SDL_Renderer* renderer;
    DrawList* record;
};

} // namespace engine
