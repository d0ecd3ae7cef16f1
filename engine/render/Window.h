#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/PixelRect.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The one window the game shows, or with `headless` an off-screen stand-in of the same size
// (SDL's dummy video driver and a software renderer drawing into the window's surface), so that
// drawing and screenshots behave the same way in both.
class Window {
public:
    struct Options {
        int width = 960;
        int height = 540;
        bool headless = false;
        std::string title = "Buddy";
        bool fullscreen = false;
        bool maximised = false;
        // The file where the answer of the OpenGL probe is remembered (see GlProbe); empty:
        // asked at every start.
        std::string rendererNote;
    };

    // "960x540" as given to --window; false when malformed or not positive.
    static bool ParseSize(const std::string& text, int& width, int& height);

    // Initialises SDL's video, image and font libraries and opens the window, no larger than the
    // display's usable area (the desktop without its panels) and inside it. Logs and answers
    // false when SDL refuses. Only one window is open at a time.
    static bool Open(const Options& options);
    static void Close();
    // The open window, or nullptr.
    static Window* Instance();

    // The size of the drawing surface in pixels (on a HiDPI screen larger than the window's size
    // in desktop units); pointer positions are in these pixels too.
    int Width() const { return width; }
    int Height() const { return height; }
    bool Headless() const { return headless; }
    SDL_Renderer* Renderer() const { return renderer; }

    // Asks for a new window size from code (the game does this during the quit evasion), out of
    // maximised or fullscreen state first, keeping the window's centre where it was (within the
    // usable area). Width() and Height() follow the size the window then reports in its resize
    // event (with the trace event "window"); headless, at once.
    void Resize(int newWidth, int newHeight);

    // Feeds pending SDL events to Input (pointer y flipped to a bottom-left origin). Call once a
    // frame after Input::BeginFrame.
    void PumpEvents();
    // The user closed the window (or SDL_QUIT arrived).
    bool QuitRequested() const { return quitRequested; }
    // Whether the desktop showed, uncovered or resized the window since the last call: its
    // picture must be painted again.
    bool TakeExposed();

    // Desktop fullscreen (the desktop's own resolution; the picture keeps its whole-number
    // scale and bars) or back to the window it was. Emits "window" with the size it gets.
    void SetFullscreen(bool on);
    bool Fullscreen() const { return fullscreen; }
    bool Maximised() const;
    // Minimised or hidden: nobody can see the picture.
    bool Concealed() const;
    // The size of the window on the desktop when neither fullscreen nor maximised (the size it
    // goes back to), in desktop units.
    void WindowedSize(int& w, int& h) const;
    // The largest of these PNGs that loads becomes the window's icon; none that loads: no icon.
    void SetIcon(const std::vector<std::string>& paths);
    // The video driver SDL chose ("x11", "wayland", "dummy").
    static std::string DriverName();
    // The system the program runs on, as SDL names it ("Linux", "Windows", "Emscripten").
    static std::string PlatformName();
    // Waits until an event arrives (it stays queued for the next frame) or `seconds` pass.
    static void WaitForEvent(double seconds);
    // Hands an address to the system's browser; false, with the reason in `error`, when it refuses.
    static bool OpenUrl(const std::string& url, std::string& error);

    // Saves the frame drawn last as a PNG of the window's size. Headless, the picture stays
    // readable after Present; with a real window call it between drawing and Present, of a frame
    // that was painted (Renderer::Invalidate before it).
    bool Screenshot(const std::string& path) const;
    // Shows the frame drawn; with `part` (window pixels, y down), only that part of it where the
    // renderer draws into the window's own framebuffer.
    void Present(const std::optional<PixelRect>& part = std::nullopt);
    // The desktop's own pointer over the window (the game draws its cursor as well).
    void SetSystemPointerVisible(bool visible);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Screen pixels to a point of the window's own size (a CSS pixel on the page); 1 headless.
    float PixelsPerPoint() const;

private:
    Window() = default;
    void OnSizeChanged(int w, int h);
    // A pointer position from the desktop (origin top-left) into Input.
    void FeedPointer(int x, int y);
    Vec2 ToPixels(int x, int y) const;
    // Where a window of w x h centred on (cx, cy) stands, kept inside the usable area.
    void PlaceCentred(int w, int h, int cx, int cy);
    // The size of a window that is neither maximised nor fullscreen, as it changes.
    void NoteNormalSize();
    // Once the window manager tells the frame around the window: window and frame within the
    // usable area. Tried for the first frames after opening.
    void FitFrame();
    static constexpr int kFramesToFit = 120;
    int framesToFit = 0;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;
    bool headless = false;
    int pointerX = 0, pointerY = 0; // the desktop's last pointer position, origin top-left
    bool pointerSeen = false;
    bool quitRequested = false;
    bool fullscreen = false;
    int windowedWidth = 0, windowedHeight = 0;
    bool exposed = true;
};

} // namespace engine
