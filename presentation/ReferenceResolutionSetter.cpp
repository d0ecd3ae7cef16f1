/*
 * Turns the window's size into a picture format and keeps the pointer in step with it. Every
 * update stores a new height and scale, hands the format to the render-texture setter, then
 * derives the pointer mapping from where that setter shows the picture. The order matters:
 * ReferenceWidth divides by the stored scale, and the mapping needs the picture already formatted.
 */
#include "presentation/ReferenceResolutionSetter.h"

#include <cmath>

#include "engine/render/Picking.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "presentation/RenderTextureSetter.h"

using namespace engine;

namespace {

// Nearest integer, exact halves to the even neighbour (the default floating-point rounding).
int RoundHalfEven(float v) { return int(std::nearbyint(v)); }

} // namespace

std::pair<int, int> ReferenceResolutionSetter::ScreenSize() {
    if (Window* w = Window::Instance()) return {w->Width(), w->Height()};
    return {960, 540};
}

int ReferenceResolutionSetter::ReferenceWidth() const {
    // Guards the division while scaleFactor still has its starting value of 0.
    return scaleFactor >= 1 ? ScreenSize().first / scaleFactor : 0;
}

std::pair<int, int> ReferenceResolutionSetter::GetReferenceHeightAndScaleFactor() const {
    auto [w, h] = ScreenSize();
    return GetReferenceHeightAndScaleFactor(w, h);
}

std::pair<int, int> ReferenceResolutionSetter::GetReferenceHeightAndScaleFactor(int screenWidth, int screenHeight) const {
    int minH = RoundHalfEven(referenceHeightMultiplier * float(referenceHeightMin));
    int maxH = RoundHalfEven(referenceHeightMultiplier * float(referenceHeightMax));
    // Bounds below one row, or crossed, would never end the search below; keep them usable.
    if (minH < 1) minH = 1;
    if (maxH < minH) maxH = minH;

    int usable = screenHeight > 0 ? screenHeight : 0;
    // A screen narrower than minAspectRatio uses only part of its height: 1000 x 1000 at 1.75
    // leaves 571 usable rows.
    if (screenHeight > 0 && float(screenWidth) / float(screenHeight) < minAspectRatio && minAspectRatio > 0)
        usable = RoundHalfEven(float(screenWidth > 0 ? screenWidth : 0) / minAspectRatio);

    int scale = 1;
    int height = 0;
    // Takes the smallest scale whose height fits under maxH. With bounds 240 and 280, 1080 rows
    // give 1080, 540, 360, then 270 at scale 4. With 450 rows, scale 1 is too tall but scale 2
    // would give 225, so the height is cut to 280 at scale 1.
    for (;;) {
        int candidate = usable / scale;
        if (candidate <= maxH) {
            height = candidate;
            break;
        }
        if (usable / (scale + 1) >= minH) {
            ++scale;
            continue;
        }
        // One more step of enlargement would drop below minH: cut the picture at this scale.
        height = maxH;
        break;
    }
    // A very small screen still gets minH rows: 100 usable rows become 240 at scale 1.
    if (height < minH) height = minH;
    return {MakeEven(height), scale};
}

float ReferenceResolutionSetter::GetYExtentTop() const {
    // Half the height at 0.01 units per row: 270 rows reach 1.35 units above the centre.
    float y = renderTextureSetter ? renderTextureSetter->gameObject().GetTransform().Position().y : 0.0f;
    return y + float(referenceHeight) * 0.005f;
}

float ReferenceResolutionSetter::GetYExtentBottom() const {
    float y = renderTextureSetter ? renderTextureSetter->gameObject().GetTransform().Position().y : 0.0f;
    return y - float(referenceHeight) * 0.005f;
}

void ReferenceResolutionSetter::ManagedInitialize() {
    if (!sortingLayerOrder.empty()) SortingLayers::SetOrder(sortingLayerOrder);
    AssignCameraReferenceHeight();
}

void ReferenceResolutionSetter::ManagedUpdate() { AssignCameraReferenceHeight(); }

void ReferenceResolutionSetter::AssignCameraReferenceHeight() {
    auto [height, scale] = GetReferenceHeightAndScaleFactor();
    SetReferenceHeight(height);
    SetScaleFactor(scale);
    // The width must be made even here just as in UpdatePointerMapping, or the pointer would be
    // scaled to another width than the picture has.
    if (RenderTextureSetter* setter = renderTextureSetter.Get())
        setter->FormatForResolution(MakeEven(ReferenceWidth()), ReferenceHeight(), ScaleFactor());
    UpdatePointerMapping();
}

void ReferenceResolutionSetter::UpdatePointerMapping() {
    auto [screenWidth, screenHeight] = ScreenSize();
    std::optional<RenderTextureSetter::ShownRect> shown;
    if (RenderTextureSetter* setter = renderTextureSetter.Get()) shown = setter->PictureOnScreen();
    if (shown) {
        pointerScale = {float(MakeEven(ReferenceWidth())) / shown->size.x, float(referenceHeight) / shown->size.y};
        // Makes the picture's shown corner map to (0, 0): with a left edge at 100 and a scale of
        // 0.25 the offset is -25, so screen x 100 gives 25 - 25 = 0.
        pointerOffset = {-shown->min.x * pointerScale.x, -shown->min.y * pointerScale.y};
    } else {
        // Nothing shows the picture: spread it over the whole window.
        pointerScale = {screenWidth > 0 ? float(ReferenceWidth()) / float(screenWidth) : 1.0f,
                        screenHeight > 0 ? float(referenceHeight) / float(screenHeight) : 1.0f};
        pointerOffset = {};
    }
    Picking::SetPointerMapping(pointerScale, pointerOffset);
    installedMapping = true;
}

Vec2 ReferenceResolutionSetter::ScreenToPicture(Vec2 s) const {
    return {s.x * pointerScale.x + pointerOffset.x, s.y * pointerScale.y + pointerOffset.y};
}

void ReferenceResolutionSetter::OnDestroy() {
    // An instance that never installed a mapping leaves Picking's alone.
    if (installedMapping) Picking::ClearPointerMapping();
}
