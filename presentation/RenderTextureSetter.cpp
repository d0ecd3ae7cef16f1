/*
 * Gives each pixel-scene camera an off-screen picture to draw into, shows it enlarged through the
 * image at the same index, and reports where the first picture lies on screen. The remembered
 * width, height and scale decide whether textures are rebuilt, while camera size, rectangle and
 * image pivot are set again at every call. The screen query reads back the textures, sizes and
 * pivots set here, so it has a result only after a format has been applied.
 */
#include "presentation/RenderTextureSetter.h"

#include <cmath>
#include <string>

#include "engine/diag/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void RenderTextureSetter::FormatForResolution(int width, int height, int scaleFactor) {
    if (width < 1 || height < 1) return;
    if (scaleFactor < 1) scaleFactor = 1;
    // The remembered values start at 0 and the sizes here are at least 1, so the first accepted
    // call counts as a change.
    bool changed = width != prevScreenWidth || height != prevScreenHeight || scaleFactor != prevScaleFactor;

    for (size_t i = 0; i < pixelSceneCameras.size(); ++i) {
        Camera* camera = pixelSceneCameras[i].Get();
        if (!camera) continue;
        Image* image = i < renderImages.size() ? renderImages[i].Get() : nullptr;
        if (!image && !reportedMissingImage) {
            reportedMissingImage = true;
            Log::Error("RenderTextureSetter on \"" + gameObject().Path() + "\": no image shows the picture of camera " +
                       std::to_string(i) + " (\"" + camera->gameObject().Path() + "\")");
        }

        // Half the height at 100 pixels per world unit: 240 rows give 1.2. The integer division
        // drops an odd row, so 241 also gives 1.2.
        camera->SetOrthographicSize(float(height / 2) / 100.0f);
        if (changed) {
            // Dropping the last holders frees the old picture.
            if (camera->TargetTexture()) {
                if (image && image->Texture() == camera->TargetTexture()) image->SetTexture(nullptr);
                camera->SetTargetTexture(nullptr);
            }
            auto picture = RenderTexture::Create(width, height);
            camera->SetTargetTexture(picture);
            if (image) {
                image->SetTexture(picture);
                image->SetSize({float(width * scaleFactor), float(height * scaleFactor)});
            }
        }
        Camera::Rect r = camera->PixelRect();
        camera->SetPixelRect({r.x, r.y, float(width), float(height)});
        if (image) {
            // A window lower than the picture (the quit evasion's small one) shows its lower part,
            // where the buddy speaks, rather than its middle.
            const float shownHeight = float(height * scaleFactor);
            const Window* window = Window::Instance();
            const float windowHeight = window ? float(window->Height()) : shownHeight;
            // With 480 shown rows in a 200-pixel window the pivot is 100 / 480, about 0.21, which
            // puts the image's position 100 pixels above its bottom edge, half the window's
            // height.
            image->pivot.y = shownHeight > windowHeight ? windowHeight / 2 / shownHeight : 0.5f;
        }
    }

    prevScreenWidth = width;
    prevScreenHeight = height;
    prevScaleFactor = scaleFactor;
}

std::optional<RenderTextureSetter::ShownRect> RenderTextureSetter::PictureOnScreen() const {
    if (pixelSceneCameras.empty() || renderImages.empty()) return std::nullopt;
    Camera* camera = pixelSceneCameras[0].Get();
    Image* image = renderImages[0].Get();
    if (!camera || !image || !camera->TargetTexture() || image->Texture() != camera->TargetTexture() ||
        !image->IsActiveAndEnabled())
        return std::nullopt;
    Canvas* canvas = image->Canvas();
    if (!canvas || !canvas->IsActiveAndEnabled() || canvas->EffectiveMode() != CanvasRenderMode::ScreenSpaceOverlay)
        return std::nullopt;

    Renderer::PlaceCanvases();
    Window* window = Window::Instance();
    float windowHeight = window ? float(window->Height()) : 540.0f;
    const Transform& t = image->gameObject().GetTransform();
    Vec2 p = t.Position();
    Vec2 scale = t.LossyScale();
    float w = image->size.x * std::fabs(scale.x), h = image->size.y * std::fabs(scale.y);
    if (w <= 0 || h <= 0) return std::nullopt;
    // The same rounding the image's drawing does, in its y-down target pixels.
    float left = std::round(p.x - image->pivot.x * w);
    // Rounding in y-down matters at halves: window 540, p.y 270, h 481 and pivot 0.5 give 29.5,
    // rounded to top 30 and so a bottom edge at 29; rounding the y-up edge directly would give 30.
    float top = std::round((windowHeight - p.y) - (1 - image->pivot.y) * h);
    return ShownRect{{left, windowHeight - top - h}, {w, h}};
}
