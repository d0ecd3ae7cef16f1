#pragma once
#include <string>

#include "engine/render/LiveList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of text labels and images. One local unit of its children is one pixel:
// an overlay canvas lies over the whole window (its world space is screen pixels, origin at the
// bottom-left), a camera canvas over that camera's picture (it follows the camera, scaled to
// its pixels), a world-space canvas wherever its object is. Overlay and camera canvases place
// their own object; world-space canvases are sorted among sprites by their sorting layer.
class Canvas : public Component {
public:
    Canvas();

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<engine::Camera> worldCamera; // for ScreenSpaceCamera; without one it acts as an overlay
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    float scaleFactor = 1;

    // The mode it really draws in (a camera canvas without a live camera is an overlay).
    CanvasRenderMode EffectiveMode() const;
    // Places the canvas's object for overlay and camera modes; the renderer calls it each frame.
    void PlaceOnSurface();

    static LiveList<Canvas>& All();
};

} // namespace engine
