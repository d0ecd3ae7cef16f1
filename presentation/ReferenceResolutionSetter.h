#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"

class RenderTextureSetter;

// Chooses, from the window's size, the height of the low-resolution picture (between
// referenceHeightMin and referenceHeightMax rows, always even) and the whole-number enlargement it
// is shown at, and hands that format to the render-texture setter. It recomputes every frame, so
// a resized window gets a new format on the next frame; it also keeps the pointer's mapping into
// the picture in step with where the picture is shown.
class ReferenceResolutionSetter : public Singleton<ReferenceResolutionSetter> {
public:
    int referenceHeightMin = 240;
    int referenceHeightMax = 280;
    float referenceHeightMultiplier = 1;
    // Narrowest width-to-height ratio of the usable screen area.
    float minAspectRatio = 1.75f;
    // Its object's position is the centre of the picture in the world.
    engine::Ref<RenderTextureSetter> renderTextureSetter;
    // Sorting layers back to front, applied once when the setter starts; empty leaves the order.
    std::vector<std::string> sortingLayerOrder;

    int ReferenceHeight() const { return referenceHeight; }
    void SetReferenceHeight(int height) { referenceHeight = height; }
    int ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(int scale) { scaleFactor = scale; }
    // Screen width over ScaleFactor, not made even (the picture's own width is); 0 until computed.
    int ReferenceWidth() const;

    // (reference height, scale factor) for the current window.
    std::pair<int, int> GetReferenceHeightAndScaleFactor() const;
    // The same for a screen of the given size.
    std::pair<int, int> GetReferenceHeightAndScaleFactor(int screenWidth, int screenHeight) const;
    static int MakeEven(int num) { return num & ~1; }

    // World y of the picture's top and bottom edges.
    float GetYExtentTop() const;
    float GetYExtentBottom() const;

    // Chooses the format and applies it to the cameras, then updates the pointer's mapping.
    void AssignCameraReferenceHeight();

    // A screen pixel (origin bottom-left) as a pixel of the picture (origin at its bottom-left),
    // through the rectangle where the picture is shown: bars and centring are accounted for.
    engine::Vec2 ScreenToPicture(engine::Vec2 screenPixel) const;
    // Picture pixels per screen pixel, and the picture pixel at screen pixel (0, 0).
    engine::Vec2 PointerScale() const { return pointerScale; }
    engine::Vec2 PointerOffset() const { return pointerOffset; }

    bool UpdateWhenPaused() const override { return true; }
    void ManagedInitialize() override;
    void ManagedUpdate() override;
    void OnDestroy() override;

    // The window's size in pixels (960 x 540 without a window, as the engine assumes).
    static std::pair<int, int> ScreenSize();

private:
    void UpdatePointerMapping();

    int referenceHeight = 0;
    int scaleFactor = 0;
    engine::Vec2 pointerScale{1, 1};
    engine::Vec2 pointerOffset;
    bool installedMapping = false;
};
