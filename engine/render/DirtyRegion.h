#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The part of each target (the window, a picture) in which a frame differs from the frame
// painted before it, worked out from the two frames' draw lists, for a device whose targets keep
// their pixels between frames (the software renderer). Painted within those parts only, from the
// target's first opaque cover up, the frame has the same pixels as painted whole.
class DirtyRegion {
public:
    // Target pixels, y down; x0 and y0 inclusive, x1 and y1 exclusive.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        bool operator==(const Box&) const = default;
    };

    // Nothing when the frame must be painted whole: the lists differ in length, kinds, targets
    // or clips, a picture is shown before it is drawn, or a changed part has no opaque cover
    // under it. `drawnAfter`: boxes of the window that something draws over the frame once it
    // is painted; a part that touches one takes it in whole.
    static std::optional<DirtyRegion> Between(const DrawList& shown, const DrawList& next, SDL_Renderer* renderer,
                                              const std::vector<PixelRect>& drawnAfter = {});

    // Empty where the target did not change.
    Box Of(const SDL_Texture* target) const;
    bool Empty() const;
    // Plays the calls of `frame`, the list the region was worked out for, within the region.
    void Play(const DrawList& frame, SDL_Renderer* renderer) const;

private:
    std::vector<std::pair<const SDL_Texture*, Box>> boxes_;
};

} // namespace engine
