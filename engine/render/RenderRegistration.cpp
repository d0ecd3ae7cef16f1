// The render folder's component types, by the names scene files use.
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextLabel.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/scene/Registry.h"

using namespace engine;

namespace {

// The flag exists only to give the call an initialiser to run in: the names are registered during
// static initialisation, and nothing reads the value afterwards, hence maybe_unused. Each string
// is the spelling a scene file has to use, so renaming one breaks the scenes that name it.
[[maybe_unused]] const bool anchorNames = RegisterEnum<TextAnchor>({
    {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
});

[[maybe_unused]] const bool canvasModeNames = RegisterEnum<CanvasRenderMode>({
    {"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
    {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
    {"WorldSpace", CanvasRenderMode::WorldSpace},
});

// Sprite fields name "Sprites/x.png", or "Sprites/sheet.json#name" for a sprite of a sheet.
[[maybe_unused]] const bool spriteLoader = [] {
    // Only the part before the last '#' is a file, so it alone goes to Resolve; the fragment is
    // put back afterwards because LoadAsset splits at '#' again. "Sprites/sheet.json#open"
    // resolves "Sprites/sheet.json" and hands on the resolved path with "#open" at its end.
    Assets::RegisterLoader<Sprite>([](const std::string& contentPath) {
        size_t hash = contentPath.rfind('#');
        std::string file = hash == std::string::npos ? contentPath : contentPath.substr(0, hash);
        std::string path = ContentFolder::Instance().Resolve(file).string();
        if (hash != std::string::npos) path += contentPath.substr(hash);
        return Sprite::LoadAsset(path);
    });
    // A texture has no fragment form, so the whole string is resolved as a file.
    Assets::RegisterLoader<Texture>([](const std::string& contentPath) {
        return Texture::Shared(ContentFolder::Instance().Resolve(contentPath).string());
    });
    return true;
}();

} // namespace

// sortingLayer is kept as a name and turned into an index only while a camera draws. The named
// material colours are not registered here, so these fields offer a scene only the plain tint.
BUDDY_REGISTER_COMPONENT(SpriteRenderer, t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("order", &SpriteRenderer::order)
        .Field("textureOffset", &SpriteRenderer::textureOffset);
}

// Cameras draw in increasing depth. With clear off, a camera leaves what earlier ones drew in the
// same target and draws over it.
BUDDY_REGISTER_COMPONENT(Camera, t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clear", &Camera::clear)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("main", &Camera::main)
        .Field("viewportPosition", &Camera::viewportPosition)
        .Field("viewportSize", &Camera::viewportSize);
}

// The renderer compares worldCamera only in ScreenSpaceCamera mode, and sorts overlay canvases by
// sortingOrder without looking at sortingLayer.
BUDDY_REGISTER_COMPONENT(Canvas, t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("sortingLayer", &Canvas::sortingLayer)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleFactor", &Canvas::scaleFactor);
}

BUDDY_REGISTER_COMPONENT(Graphic, t) {
    t.Field("color", &Graphic::color)
        .Field("size", &Graphic::size)
        .Field("pivot", &Graphic::pivot)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

// Inherit<Graphic> brings in the fields registered for Graphic, so they are not listed again here
// or for Image.
BUDDY_REGISTER_COMPONENT(TextLabel, t) {
    t.Inherit<Graphic>()
        .Field("text", &TextLabel::text)
        .Field("font", &TextLabel::font)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("lineSpacing", &TextLabel::lineSpacing)
        .Field("alignment", &TextLabel::alignment)
        .Field("richText", &TextLabel::richText)
        .Field("wrap", &TextLabel::wrap);
}

BUDDY_REGISTER_COMPONENT(Image, t) {
    t.Inherit<Graphic>().Field("sprite", &Image::sprite);
}

BUDDY_REGISTER_COMPONENT(Button, t) {
    t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}
