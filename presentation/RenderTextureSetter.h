#pragma once
#include <optional>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Makes the pixel-scene cameras draw into off-screen pictures of the chosen size and shows each
// picture through an overlay image enlarged by the scale factor. The pictures are rebuilt only
// when the format changes; the cameras' size and rectangle are reapplied at every call.
class RenderTextureSetter : public engine::Component {
public:
    std::vector<engine::Ref<engine::Camera>> pixelSceneCameras;
    // renderImages[i] shows the picture of pixelSceneCameras[i].
    std::vector<engine::Ref<engine::Image>> renderImages;

    int prevScreenWidth = 0;
    int prevScreenHeight = 0;
    int prevScaleFactor = 0;

    // width x height picture pixels, each shown as scaleFactor x scaleFactor screen pixels.
    // A size below one pixel is ignored: the last format stays.
    void FormatForResolution(int width, int height, int scaleFactor);

    // Where the first camera's picture lies on screen, in screen pixels from the window's
    // bottom-left, rounded as the image draws it; nullopt without a picture shown.
    struct ShownRect {
        engine::Vec2 min, size;
    };
    std::optional<ShownRect> PictureOnScreen() const;

private:
    bool reportedMissingImage = false;
};
