/*
 * Records each frame as a list of draw calls and paints it only when something calls for it.
 * DrawFrame runs the before-draw hooks, lets the sorted cameras and then the overlay canvases
 * record into `next`, and compares that with `shown`, the frame painted last. If they differ, or
 * the window, device or textures changed, the list is played to the window's renderer, whole or
 * just in the changed region, and the two lists trade places. The hooks, lists and flags live in
 * one State, which the static methods share.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphic.h"
#include "engine/render/Painter.h"
#include "engine/render/Projection.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLook.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct State {
    int lateHook = 0, drawHook = 0;
    int nextHook = 1;
    std::map<int, Renderer::FrameHook> beforeDraw;
    std::map<int, Renderer::CameraHook> beforeCamera, afterCamera;
    int framesDrawn = 0;
    // The calls of the frame painted last, and what else decides whether it still stands.
    DrawList shown, next;
    // Device generation and upload count as of the last painted frame; a change in either forces
    // painting even when the draw calls are equal.
    uint32_t shownGeneration = 0;
    uint64_t shownUploads = 0;
    // Starts true so that the first frame is painted whole, with nothing to compare it to.
    bool invalid = true, lastChanged = false;
    std::optional<PixelRect> windowPart; // of the frame painted last; nothing: all of it
    std::vector<PixelRect> drawnAfter;
};

// Built on first use, so a hook can be added during static initialisation too.
State& S() {
    static State s;
    return s;
}

// Hook ids are unique across the three lists, so one RemoveHook serves them all.
template <class Hook>
int AddTo(std::map<int, Hook>& hooks, Hook hook) {
    // Ids start at 1, so 0 is never handed out for a hook.
    const int id = S().nextHook++;
    hooks.emplace(id, std::move(hook));
    return id;
}

// One thing to draw in a camera's pass. Exactly one of sprite and canvas is set, which is how the
// drawing loop tells them apart.
struct Item {
    int layer, order;
    size_t sequence;
    SpriteRenderer* sprite;
    Canvas* canvas;
};

void DrawCanvas(Canvas& canvas, Painter& painter, const Projection& projection) {
    std::vector<Graphic*> graphics;
    // The search also finds graphics under a nested canvas; the check against &canvas leaves those
    // to their own canvas, or they would be drawn twice.
    canvas.gameObject().GetComponentsInChildren<Graphic>(graphics);
    for (Graphic* g : graphics)
        if (g->IsActiveAndEnabled() && g->Canvas() == &canvas) g->Draw(painter, projection);
}

void DrawSprite(SpriteRenderer& r, Painter& painter, const Projection& projection) {
    painter.DrawSprite(*r.sprite, SpriteLook::Of(r).In(projection));
}

void DrawCamera(Camera& cam, Painter& painter) {
    const auto& target = cam.TargetTexture();
    if (!painter.SetTarget(target.get())) return;
    const Projection projection = cam.DrawProjection();
    if (projection.pixelsPerUnit <= 0) return;
    Vec2 size = cam.TargetSize();
    Camera::Rect r = cam.PixelRect();
    // The camera's rectangle is measured upwards from the bottom, the clip downwards from the top.
    // In a target 180 high, a rectangle with y 0 and height 90 gets top 90, the lower half.
    int top = int(std::lround(size.y - (r.y + r.h)));
    painter.SetClip(int(std::lround(r.x)), top, int(std::lround(r.w)), int(std::lround(r.h)));
    if (cam.clear) painter.ClearRect(r.x, size.y - (r.y + r.h), r.w, r.h, cam.backgroundColor);

    std::vector<Item> items;
    SpriteRenderer::All().ForEach([&](SpriteRenderer& s) {
        if (s.sprite && s.IsActiveAndEnabled() && cam.SeesLayer(s.gameObject().Layer()))
            items.push_back({SortingLayers::IndexOf(s.sortingLayer), s.order, items.size(), &s, nullptr});
    });
    Canvas::All().ForEach([&](Canvas& canvas) {
        if (!canvas.IsActiveAndEnabled() || !cam.SeesLayer(canvas.gameObject().Layer())) return;
        CanvasRenderMode mode = canvas.EffectiveMode();
        // A world canvas is drawn by every camera that sees its layer, a camera canvas only by its
        // own. Overlay canvases are left for DrawFrame, after the last camera.
        bool mine = mode == CanvasRenderMode::WorldSpace ||
                    (mode == CanvasRenderMode::ScreenSpaceCamera && canvas.worldCamera.Get() == &cam);
        if (mine)
            items.push_back({SortingLayers::IndexOf(canvas.sortingLayer), canvas.sortingOrder, items.size(), nullptr, &canvas});
    });
    // The sort is stable, so items equal in layer and order stay as gathered: sprites before
    // canvases, each in list order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    for (const Item& item : items) {
        if (item.sprite) DrawSprite(*item.sprite, painter, projection);
        else DrawCanvas(*item.canvas, painter, projection);
    }
    painter.ClearClip();
}

} // namespace

void Renderer::Install() {
    State& s = S();
    // drawHook doubles as the installed flag, so a second call adds no second pair of hooks.
    if (s.drawHook) return;
    s.lateHook = Engine::AddHook(Engine::Stage::AfterLate, [] { PlaceCanvases(); });
    s.drawHook = Engine::AddHook(Engine::Stage::Draw, [] { DrawFrame(); });
}

void Renderer::Uninstall() {
    State& s = S();
    if (s.lateHook) Engine::RemoveHook(s.lateHook);
    if (s.drawHook) Engine::RemoveHook(s.drawHook);
    s.lateHook = s.drawHook = 0;
}

void Renderer::PlaceCanvases() {
    Canvas::All().ForEach([](Canvas& c) {
        if (c.IsActiveAndEnabled()) c.PlaceOnSurface();
    });
}

// Canvases are placed before the labels are laid out.
void Renderer::ForceLayoutAll() {
    PlaceCanvases();
    TextLabel::All().ForEach([](TextLabel& label) { label.Layout(); });
}

void Renderer::DrawFrame() {
    Window* window = Window::Instance();
    if (!window) return;
    State& s = S();
    // Copies: a hook may remove itself.
    for (auto [id, hook] : std::map<int, FrameHook>(s.beforeDraw)) hook();
    // Placed again although the late pass did it, since the hooks just run may have moved
    // something.
    PlaceCanvases();

    s.next.Clear();
    Painter painter(&s.next);
    painter.SetTarget(nullptr);
    painter.ClearClip();
    painter.Clear(Color::Black()); // the bars where the picture does not fill the window

    std::vector<Camera*> cameras;
    Camera::All().ForEach([&](Camera& c) {
        if (c.IsActiveAndEnabled()) cameras.push_back(&c);
    });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* cam : cameras) {
        // A hook may leave the camera destroyed; the reference then tests false and the camera is
        // skipped instead of used through a dangling pointer.
        Ref<Camera> alive(cam);
        for (auto [id, hook] : std::map<int, CameraHook>(s.beforeCamera)) hook(*cam);
        if (!alive) continue;
        DrawCamera(*cam, painter);
        for (auto [id, hook] : std::map<int, CameraHook>(s.afterCamera))
            if (alive) hook(*cam);
    }

    painter.SetTarget(nullptr);
    std::vector<Canvas*> overlays;
    Canvas::All().ForEach([&](Canvas& c) {
        if (c.IsActiveAndEnabled() && c.EffectiveMode() == CanvasRenderMode::ScreenSpaceOverlay) overlays.push_back(&c);
    });
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Projection screen;
    screen.ay = float(window->Height());
    for (Canvas* c : overlays) DrawCanvas(*c, painter, screen);
    // Counts recorded frames, including those that turn out to need no painting.
    ++s.framesDrawn;

    // Texture uploads are read after recording: recording makes and refreshes device textures.
    if (window->TakeExposed()) s.invalid = true;
    const uint32_t generation = RenderDevice::Generation();
    const uint64_t uploads = RenderDevice::Uploads();
    s.lastChanged = s.invalid || generation != s.shownGeneration || uploads != s.shownUploads || !(s.next == s.shown);
    if (!s.lastChanged) return;
    // Where the window keeps its pixels, a frame like the last is painted only where it differs.
    std::optional<DirtyRegion> region;
    // A partial repaint needs the old pixels still to be right, so an invalidated frame, a new
    // device or a texture upload rules it out and the whole list is played.
    if (!s.invalid && generation == s.shownGeneration && uploads == s.shownUploads && RenderDevice::KeepsPixels())
        region = DirtyRegion::Between(s.shown, s.next, window->Renderer(), s.drawnAfter);
    if (region) {
        region->Play(s.next, window->Renderer());
        // The null target stands for the window. Box edges become a position and size: x0 10 and
        // x1 30 give x 10, width 20.
        const DirtyRegion::Box w = region->Of(nullptr);
        s.windowPart = PixelRect{w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0};
        // Changes nobody sees (off the window, or in a picture not shown) need no presenting.
        s.lastChanged = !w.Empty();
    } else {
        s.next.Play(window->Renderer());
        s.windowPart.reset();
    }
    // Swapped even when the window's own part is empty, because the list was played and later
    // frames must be compared with it. The old list is cleared when the next frame starts.
    s.shown.Swap(s.next);
    s.shownGeneration = generation;
    s.shownUploads = uploads;
    s.invalid = false;
}

bool Renderer::LastFrameChanged() { return S().lastChanged; }

void Renderer::Invalidate() { S().invalid = true; }

std::optional<PixelRect> Renderer::PaintedPart() { return S().windowPart; }

void Renderer::SetDrawnAfter(std::vector<PixelRect> boxes) { S().drawnAfter = std::move(boxes); }

const DrawList& Renderer::LastPainted() { return S().shown; }

int Renderer::AddBeforeDrawHook(FrameHook hook) { return AddTo(S().beforeDraw, std::move(hook)); }
int Renderer::AddBeforeCameraHook(CameraHook hook) { return AddTo(S().beforeCamera, std::move(hook)); }
int Renderer::AddAfterCameraHook(CameraHook hook) { return AddTo(S().afterCamera, std::move(hook)); }

void Renderer::RemoveHook(int id) {
    S().beforeDraw.erase(id);
    S().beforeCamera.erase(id);
    S().afterCamera.erase(id);
}

int Renderer::FramesDrawn() { return S().framesDrawn; }

} // namespace engine
