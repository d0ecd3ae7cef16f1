#pragma once
#include <cstdint>

#include "engine/render/DrawList.h"
#include "shell/OverlayPainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace app {

// The game's picture behind the open panels, dimmed. While the picture stays as it was (the game
// stands still under a panel), a paint copies the dimmed picture kept from before instead of
// blending the dim over the whole window again: the panel's own paint is then most of the work.
class DimmedBackdrop {
public:
    DimmedBackdrop() = default;
    ~DimmedBackdrop();
    DimmedBackdrop(const DimmedBackdrop&) = delete;
    DimmedBackdrop& operator=(const DimmedBackdrop&) = delete;

    // Dims the window, which holds the game's picture just painted (or, painted in part, the
    // picture with the panels over it outside that part).
    void Paint(SDL_Renderer* renderer, OverlayPainter::Rgba dim);
    // The panels closed: the kept picture is let go.
    void Forget();

private:
    bool Keep(SDL_Renderer* renderer, int width, int height, OverlayPainter::Rgba dim);

    engine::DrawList seen_;
    bool seenWhole_ = false;
    uint32_t generation_ = 0;
    uint64_t uploads_ = 0;
    int width_ = 0, height_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

} // namespace app
