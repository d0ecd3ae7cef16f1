#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

class Camera;
class DrawList;

// Draws the frame: every camera in increasing depth, its sprites and canvases sorted by sorting
// layer then order, into its target (a render texture or the window); then the overlay canvases
// into the window. Drawing happens only when the app asks for a picture.
class Renderer {
public:
    // Hooks into the engine's frame: canvases are placed after the late pass, and the frame is
    // drawn in the draw stage. Safe to call more than once.
    static void Install();
    static void Uninstall();

    // Draws now into the open window (nothing without one). Does not present. A frame whose draw
    // calls are the same as the last painted frame's is not painted again.
    static void DrawFrame();
    // Whether the last DrawFrame painted the window (false: the picture is the one before).
    static bool LastFrameChanged();
    // The next frame is painted whatever it holds, and whole (a screenshot, an exposed window,
    // benchmarks).
    static void Invalidate();
    // The part of the window the last painted frame painted (window pixels, y down): where the
    // window keeps its pixels, a frame is painted only where it differs from the one before.
    // Nothing: the whole window.
    static std::optional<PixelRect> PaintedPart();
    // Boxes of the window (pixels, y down) that the app draws over each painted frame, each as a
    // whole: a frame painted in part takes in every box it touches. Stays until set again.
    static void SetDrawnAfter(std::vector<PixelRect> boxes);
    // The calls of the frame painted last (the benchmarks replay them through bare SDL).
    static const DrawList& LastPainted();
    // Lays out every live text label now.
    static void ForceLayoutAll();
    // Places overlay and camera canvases on their surfaces.
    static void PlaceCanvases();

    // Called before any drawing of a frame, before each camera draws and after it (the game's
    // pixel snapping moves objects there and puts them back). Hooks must not create or destroy
    // objects.
    using FrameHook = std::function<void()>;
    using CameraHook = std::function<void(Camera&)>;
    static int AddBeforeDrawHook(FrameHook hook);
    static int AddBeforeCameraHook(CameraHook hook);
    static int AddAfterCameraHook(CameraHook hook);
    static void RemoveHook(int id);

    static int FramesDrawn();
};

} // namespace engine
