#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/LiveList.h"
#include "engine/render/Projection.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera at its object's position. It draws the layers in its culling mask into
// its target picture (a render texture, or the window when it has none), within its pixel
// rectangle. Target pixels count from the target's bottom-left corner.
class Camera : public Component {
public:
    Camera();

    float orthographicSize = 5;     // half the visible height, in world units
    engine::Color backgroundColor = engine::Color::Black();
    bool clear = true;              // fill the pixel rectangle with the background first
    std::vector<std::string> cullingMask; // layer names; empty draws every layer
    float depth = 0;                // cameras draw in increasing depth
    bool main = false;              // the main camera (else the first camera is)
    Vec2 viewportPosition{0, 0};    // the pixel rectangle as fractions of the target
    Vec2 viewportSize{1, 1};

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target = std::move(texture); }

    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
    };
    // In target pixels; setting it keeps it as fractions of the target (as the viewport does).
    Rect PixelRect() const;
    void SetPixelRect(Rect r);
    int PixelWidth() const;
    int PixelHeight() const;
    // Target size: the render texture's, else the window's.
    Vec2 TargetSize() const;
    bool SeesLayer(int layer) const;

    // World units per target pixel, vertically and horizontally alike.
    float UnitsPerPixel() const;
    Vec2 WorldToTargetPixel(Vec2 world) const;
    // World to target pixels, y down from the target's top, as the camera draws (pixelsPerUnit 0
    // while its rectangle is empty).
    engine::Projection DrawProjection() const;
    Vec2 TargetPixelToWorld(Vec2 pixel) const;
    Vec2 WorldToViewportPoint(Vec2 world) const; // 0..1 across the pixel rectangle
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;

    // The main camera: the first live one marked main, else the first live one.
    static Camera* Main();
    static LiveList<Camera>& All();

private:
    std::shared_ptr<RenderTexture> target;
    mutable std::vector<std::string> maskNames;
    mutable uint32_t mask = 0xFFFFFFFFu;
};

} // namespace engine
