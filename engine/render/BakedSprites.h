#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/LiveList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Projection.h"
#include "engine/render/SpriteLook.h"
#include "engine/scene/Component.h"

namespace engine {

class BakedTexture;
class Camera;
class SpriteRenderer;

// Sprites that no longer move, drawn as one picture by this object's SpriteRenderer (added when
// missing), wherever that renderer sorts. Bake copies how a renderer looks now into the picture
// and switches the renderer off. The picture is made pixel for pixel for the camera that shows
// this object, and made again when that camera's view changes; this object is placed to match,
// so it wants no parent that moves, turns or scales.
class BakedSprites : public Component {
public:
    BakedSprites();

    // A bake of a higher place covers a lower one; without one, it covers everything so far.
    void Bake(SpriteRenderer& renderer);
    void Bake(SpriteRenderer& renderer, uint64_t place);
    void Clear();
    size_t Count() const { return baked_.size(); }
    const std::shared_ptr<BakedTexture>& Picture() const { return picture_; }

    void Awake() override;

    static LiveList<BakedSprites>& All();

private:
    static void InstallRendererHook();
    // Brings the picture up to date for a camera about to draw.
    void Prepare(Camera& camera);
    void ShowPicture(const Projection& projection);

    struct Baked {
        SpriteLook look;
        uint64_t place;
    };
    std::vector<Baked> baked_;
    uint64_t nextPlace_ = 0;
    size_t inPicture_ = 0; // bakes drawn into the picture so far
    std::shared_ptr<BakedTexture> picture_;
    Projection projection_;
    PixelRect shown_;
};

} // namespace engine
