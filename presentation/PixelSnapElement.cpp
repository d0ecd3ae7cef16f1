/*
 * Drives pixel snapping from two renderer hooks. Before a camera draws, each active element that
 * snaps for it starts a pass over its ancestors and descendants; after the camera, a second pass
 * puts them back. The two flags on each element are shared by overlapping passes, so one reached
 * from several relatives is moved once and restored once.
 */
#include "presentation/PixelSnapElement.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

int Depth(const GameObject& object) {
    int depth = 0;
    for (GameObject* p = object.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

} // namespace

PixelSnapElement::PixelSnapElement() {
    All().Add(this);
    InstallRendererHooks();
}

LiveList<PixelSnapElement>& PixelSnapElement::All() {
    static LiveList<PixelSnapElement> list;
    return list;
}

// Each constructor calls this, but the static flag lets only the first call add hooks; a second
// pair would repeat both passes for nothing.
void PixelSnapElement::InstallRendererHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Renderer::AddBeforeCameraHook([](Camera& camera) {
        All().ForEach([&](PixelSnapElement& e) {
            if (e.IsActiveAndEnabled() && e.SnapsFor(camera)) e.TryAdjustPositionsForHierarchy();
        });
    });
    // Every element, active or not: one switched off since its snap still goes back.
    Renderer::AddAfterCameraHook([](Camera&) {
        All().ForEach([](PixelSnapElement& e) { e.RestorePositionsForHierarchy(); });
    });
}

// Gathers active elements on the ancestors and in the subtree below, not those in sibling
// branches. The list is rebuilt on each pass, so parent changes are picked up.
void PixelSnapElement::CollectHierarchyInstances(bool includeSelf) {
    hierarchyInstances.clear();
    GameObject& self = gameObject();
    for (GameObject* p = self.Parent(); p; p = p->Parent())
        for (PixelSnapElement* e : p->GetComponents<PixelSnapElement>())
            if (e->IsActiveAndEnabled()) hierarchyInstances.emplace_back(e);
    std::vector<PixelSnapElement*> below;
    self.GetComponentsInChildren<PixelSnapElement>(below);
    for (PixelSnapElement* e : below)
        if (e->IsActiveAndEnabled()) hierarchyInstances.emplace_back(e);
    // The check keeps this element from being listed twice when the subtree search has already
    // found it.
    if (includeSelf && std::none_of(hierarchyInstances.begin(), hierarchyInstances.end(),
                                    [this](const Ref<PixelSnapElement>& r) { return r.Get() == this; }))
        hierarchyInstances.emplace_back(this);
    // Stable sorting keeps elements on one object in collected order. The second of them caches
    // the position the first snapped to, so restoring has to run in exactly the reverse order.
    std::stable_sort(hierarchyInstances.begin(), hierarchyInstances.end(),
                     [](const Ref<PixelSnapElement>& a, const Ref<PixelSnapElement>& b) {
                         return Depth(a->gameObject()) < Depth(b->gameObject());
                     });
}

void PixelSnapElement::TryAdjustPositionsForHierarchy() {
    // Already snapped as part of a relative's pass.
    if (didAdjustThisFrame) return;
    CollectHierarchyInstances(false);
    for (const Ref<PixelSnapElement>& ref : hierarchyInstances) {
        PixelSnapElement* e = ref.Get();
        if (!e) continue;
        e->didRestoreThisFrame = false;
        if (!e->didAdjustThisFrame) {
            e->didAdjustThisFrame = true;
            e->SnapToPixelGrid();
        }
    }
}

void PixelSnapElement::RestorePositionsForHierarchy() {
    if (didRestoreThisFrame) return;
    // This element goes back even when it no longer counts as active.
    CollectHierarchyInstances(true);
    for (auto it = hierarchyInstances.rbegin(); it != hierarchyInstances.rend(); ++it) {
        PixelSnapElement* e = it->Get();
        if (!e || e->didRestoreThisFrame) continue;
        e->didRestoreThisFrame = true;
        e->didAdjustThisFrame = false;
        // An element whose snap returned early never set this flag, so an old cached position is
        // not written back.
        if (e->shouldRestorePosition) {
            e->shouldRestorePosition = false;
            e->gameObject().GetTransform().SetLocalPosition(e->cachedLocalPos);
        }
    }
}
