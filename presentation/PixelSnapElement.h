#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/LiveList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

// Base of the components that move their object onto the picture's pixel grid just before it is
// drawn and put it back right after, so game logic never sees a snapped position. A whole
// hierarchy snaps together, parents first (their children's world positions depend on them),
// and is put back deepest first. Each element snaps at most once between two restores.
class PixelSnapElement : public engine::Component {
public:
    PixelSnapElement();

    bool didAdjustThisFrame = false;  // snapped since the last restore
    bool didRestoreThisFrame = false; // restored since the last snap
    // Scratch list reused by every hierarchy pass.
    std::vector<engine::Ref<PixelSnapElement>> hierarchyInstances;

    // Moves the object onto the grid, caching where it was.
    virtual void SnapToPixelGrid() = 0;

    // Snaps every element of this hierarchy that has not snapped since its last restore.
    void TryAdjustPositionsForHierarchy();
    // Puts every element of this hierarchy back, deepest first.
    void RestorePositionsForHierarchy();

    // Whether this element snaps before `camera` draws. Called by the renderer's hooks.
    virtual bool SnapsFor(const engine::Camera& camera) const = 0;

    static engine::LiveList<PixelSnapElement>& All();
    // The renderer's before-camera and after-camera hooks that drive snapping; installed once.
    static void InstallRendererHooks();

protected:
    engine::Vec2 cachedLocalPos;
    bool shouldRestorePosition = false;

private:
    void CollectHierarchyInstances(bool includeSelf);
};
