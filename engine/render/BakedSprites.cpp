/*
 * Records how sprites look and shows them as one texture through this object's renderer. Bake only
 * appends to a list; the drawing waits for a hook that runs before a camera draws and calls
 * Prepare. Prepare starts the picture over when the view has changed, draws the bakes not yet in
 * it, and lets ShowPicture fit sprite and position to the drawn part.
 */
#include "engine/render/BakedSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/render/BakedTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Picking.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

BakedSprites::BakedSprites() {
    All().Add(this);
    InstallRendererHook();
}

LiveList<BakedSprites>& BakedSprites::All() {
    static LiveList<BakedSprites> list;
    return list;
}

// One hook serves all instances by walking All(), so it must be installed only once however many
// are constructed.
void BakedSprites::InstallRendererHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Renderer::AddBeforeCameraHook([](Camera& camera) {
        All().ForEach([&](BakedSprites& b) {
            if (b.IsActiveAndEnabled()) b.Prepare(camera);
        });
    });
}

void BakedSprites::Awake() {
    if (!gameObject().GetComponent<SpriteRenderer>()) gameObject().AddComponent<SpriteRenderer>();
}

void BakedSprites::Bake(SpriteRenderer& renderer) { Bake(renderer, nextPlace_); }

void BakedSprites::Bake(SpriteRenderer& renderer, uint64_t place) {
    if (!renderer.sprite) return;
    baked_.push_back({SpriteLook::Of(renderer), place});
    // Stays one past the highest place used: after a bake at 5, a bake without a place gets 6.
    nextPlace_ = std::max(nextPlace_, place + 1);
    renderer.SetEnabled(false);
}

// Renderers that Bake switched off stay off; only the records and the picture go.
void BakedSprites::Clear() {
    baked_.clear();
    nextPlace_ = 0;
    inPicture_ = 0;
    if (picture_) picture_->Clear();
    shown_ = {};
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) renderer->sprite = nullptr;
}

void BakedSprites::Prepare(Camera& camera) {
    if (Picking::CameraFor(gameObject()) != &camera) return;
    const Projection p = camera.DrawProjection();
    if (p.pixelsPerUnit <= 0) return;
    const Vec2 size = camera.TargetSize();
    const int w = int(std::lround(size.x)), h = int(std::lround(size.y));
    if (w <= 0 || h <= 0) return;
    const bool sameView = picture_ && picture_->Width() == w && picture_->Height() == h && p.ax == projection_.ax &&
                          p.ay == projection_.ay && p.pixelsPerUnit == projection_.pixelsPerUnit;
    if (!sameView) {
        // Drawn again from what was baked, as the renderers looked then.
        if (picture_ && picture_->Width() == w && picture_->Height() == h) picture_->Clear();
        else picture_ = BakedTexture::Create(w, h);
        projection_ = p;
        inPicture_ = 0;
        // An empty rectangle never equals a drawn one, so ShowPicture places the object again even
        // when the same pixels are covered: under a moved camera they lie elsewhere in the world.
        shown_ = {};
    }
    // Goes in order of arrival, not of place; the texture sorts by place itself.
    for (; inPicture_ < baked_.size(); ++inPicture_) {
        const Baked& b = baked_[inPicture_];
        picture_->Draw(b.look.sprite, b.look.In(p), b.place);
    }
    ShowPicture(p);
}

void BakedSprites::ShowPicture(const Projection& p) {
    auto* renderer = gameObject().GetComponent<SpriteRenderer>();
    if (!renderer) return;
    // Only the drawn part is copied each frame: blending the clear rest costs as much.
    const PixelRect rect = picture_->Drawn();
    if (rect.w <= 0) {
        renderer->sprite = nullptr;
        shown_ = {};
        return;
    }
    if (renderer->sprite && rect == shown_ && renderer->sprite->Texture() == picture_) return;
    shown_ = rect;
    // Pivot at the rectangle's top-left, placed on that target pixel.
    renderer->sprite = std::make_shared<Sprite>(picture_, rect, Vec2{0, 1}, p.pixelsPerUnit);
    // Inverts the projection, whose y runs down: with ax 400, ay 300 and 100 pixels per unit, a
    // rectangle at pixel (150, 100) puts the object at (-2.5, 2).
    transform().SetPosition({(float(rect.x) - p.ax) / p.pixelsPerUnit, (p.ay - float(rect.y)) / p.pixelsPerUnit});
}

} // namespace engine
