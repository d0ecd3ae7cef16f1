#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/content/RegularFile.h"
#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"
#include "engine/platform/Environment.h"
#include "engine/platform/Utf8Path.h"
#include "engine/input/Input.h"
#include "engine/render/DisplayLoss.h"
#include "engine/render/GlProbe.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {
Window* current = nullptr;

void SetWindowIcon(SDL_Window* window, const std::vector<std::string>& paths) {
    SDL_Surface* best = nullptr;
    for (const std::string& path : paths) {
        SDL_Surface* icon = IMG_Load(path.c_str());
        if (!icon) continue;
        if (best && best->w >= icon->w) {
            SDL_FreeSurface(icon);
            continue;
        }
        if (best) SDL_FreeSurface(best);
        best = icon;
    }
    if (!best) return;
    SDL_SetWindowIcon(window, best);
    SDL_FreeSurface(best);
}

// The PNG of a picture, in memory.
bool EncodePng(SDL_Surface* picture, std::string& png) {
    SDL_RWops* out = SDL_AllocRW();
    if (!out) return false;
    out->hidden.unknown.data1 = &png;
    out->write = [](SDL_RWops* context, const void* bytes, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(context->hidden.unknown.data1)->append(static_cast<const char*>(bytes), size * count);
        return count;
    };
    out->close = [](SDL_RWops* context) {
        SDL_FreeRW(context);
        return 0;
    };
    return IMG_SavePNG_RW(picture, out, 1) == 0;
}

// SDL falls back to drivers that draw nowhere when it finds no window system; a game meant to be
// seen then says so instead of running unseen. Those drivers asked for by name are the player's.
bool WindowSystemFound() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    const char* display = std::getenv("DISPLAY");
    const std::string why = display && *display ? std::string("the display ") + display + " cannot be reached"
                                                : "DISPLAY is not set";
    Log::Error("window: there is no display to open a window on (" + why +
               "); run with --headless to play without a window");
    return false;
}

// Pictures in the window surface's own format are enlarged by the software renderer's plain
// stretch, without converting each pixel.
uint32_t PictureFormat(SDL_Renderer* renderer, SDL_Window* window) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            const uint32_t f = surface->format->format;
            if (SDL_BYTESPERPIXEL(f) == 4 && !SDL_ISPIXELFORMAT_INDEXED(f) && !SDL_ISPIXELFORMAT_FOURCC(f)) return f;
        }
    return SDL_PIXELFORMAT_ARGB8888;
}
} // namespace

Window* Window::Instance() { return current; }

bool Window::ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != x && (text[i] < '0' || text[i] > '9')) return false;
    if (x > 5 || text.size() - x - 1 > 5) return false; // keeps the numbers in range
    int pw = std::stoi(text.substr(0, x)), ph = std::stoi(text.substr(x + 1));
    if (pw <= 0 || ph <= 0) return false;
    w = pw;
    h = ph;
    return true;
}

bool Window::Open(const Options& options) {
    Close();
    if (options.headless) {
        // Must be in place before SDL_Init picks a video driver.
        Environment::Set("SDL_VIDEODRIVER", "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // A GL renderer that rasterizes in software costs several times what the window system's own
    // framebuffer does, for every frame presented; the software renderer draws into that
    // framebuffer. SDL_RENDER_DRIVER, when the player sets it, decides instead, and "software"
    // means that framebuffer too (unless SDL_FRAMEBUFFER_ACCELERATION says otherwise). Asked
    // before SDL's video starts: the asking process connects to the display on its own.
#ifdef __EMSCRIPTEN__
    // The page draws into a 2D canvas, which keeps its pixels: a changed frame is put there only
    // where it changed, where WebGL would have the browser rasterize and take the whole picture.
    const bool framebuffer = !options.headless;
    const std::string why = "a 2D canvas keeps its pixels";
#else
    std::string softwareGl;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!options.headless && !driver) softwareGl = GlProbe::SoftwareRenderer(options.rendererNote);
    const bool framebuffer = !options.headless && (!softwareGl.empty() || (driver && std::string(driver) == "software"));
    const std::string why = softwareGl.empty() ? "SDL_RENDER_DRIVER=software" : "OpenGL draws in software here (" + softwareGl + ")";
#endif
    if (framebuffer && !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: SDL could not start its video: ") + SDL_GetError());
        return false;
    }
    if (!options.headless && !WindowSystemFound()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    DisplayLoss::Watch();
    IMG_Init(IMG_INIT_PNG);
    if (!TTF_WasInit()) TTF_Init();
    // Pixel art: never smooth a texture, whatever the backend's default.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

    int w = options.width > 0 ? options.width : 960;
    int h = options.height > 0 ? options.height : 540;
    SDL_Rect usable{};
#ifndef __EMSCRIPTEN__ // the page sizes the canvas
    if (!options.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // A size remembered on a larger screen would open off this one, out of reach.
        if (w > usable.w || h > usable.h) {
            const int fitW = std::min(w, usable.w), fitH = std::min(h, usable.h);
            Log::Info("window: " + std::to_string(w) + "x" + std::to_string(h) + " is larger than the screen's " +
                      std::to_string(usable.w) + "x" + std::to_string(usable.h) + "; opening at " +
                      std::to_string(fitW) + "x" + std::to_string(fitH));
            w = fitW;
            h = fitH;
        }
    }
#endif
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas and the game follows it (program/WebLoop), not SDL's own resizing.
    Uint32 flags = SDL_WINDOW_SHOWN;
#else
    Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN
                                    : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (options.maximised && !options.headless) flags |= SDL_WINDOW_MAXIMIZED;
#endif
    SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!sdlWindow) {
        Log::Error(std::string("window: could not open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_Renderer* sdlRenderer = nullptr;
    // A GPU renderer presents in step with the display; the main loop's sleep paces the rest
    // (the software renderer's own stand-in for vsync would sleep a second time). Headless
    // pictures are never presented.
    if (framebuffer) {
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (sdlRenderer) {
            Log::Info("window: " + why + "; the game draws into the window itself");
        } else {
            // A window system without a framebuffer of its own for SDL to draw into.
            Log::Info("window: " + why + ", but the window cannot be drawn into (" + SDL_GetError() + "); drawing with OpenGL");
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        }
    }
    if (!sdlRenderer && !options.headless)
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer) {
        Log::Error(std::string("window: no renderer: ") + SDL_GetError());
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_BLEND);

    auto* win = new Window();
    win->window = sdlWindow;
    win->renderer = sdlRenderer;
    win->width = w;
    win->height = h;
    win->windowedWidth = w;
    win->windowedHeight = h;
    win->headless = options.headless;
    current = win;
    if (!options.headless) {
        SDL_GetRendererOutputSize(sdlRenderer, &win->width, &win->height);
        // With its frame the window may still reach past the usable area; the frame is known
        // once the window manager has framed it (FitFrame, from the event pump).
        if (!options.maximised && usable.w > 0) {
            win->PlaceCentred(w, h, usable.x + usable.w / 2, usable.y + usable.h / 2);
            win->framesToFit = kFramesToFit;
        }
        if (options.fullscreen) win->SetFullscreen(true);
    }
    RenderDevice::Attach(sdlRenderer, PictureFormat(sdlRenderer, sdlWindow));
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer);
    return true;
}

void Window::Close() {
    if (!current) return;
    delete current;
    current = nullptr;
}

Window::~Window() {
    // Textures die with their renderer; the device's generation tells survivors not to free them.
    RenderDevice::Detach();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::TakeExposed() {
    bool was = exposed;
    exposed = false;
    return was;
}

void Window::OnSizeChanged(int w, int h) {
    exposed = true;
    if (w == width && h == height) return;
    width = w;
    height = h;
    // The pointer's bottom-left position depends on the height: a pointer that stood still while
    // the window changed is where the desktop last saw it, measured anew.
    if (pointerSeen) FeedPointer(pointerX, pointerY);
    Trace::Emit("window", {{"width", int64_t{w}}, {"height", int64_t{h}}});
}

void Window::FeedPointer(int x, int y) {
    pointerX = x;
    pointerY = y;
    pointerSeen = true;
    Input::FeedPointerPosition(ToPixels(x, y));
}

void Window::Resize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) return;
    if (headless) {
        // Nothing stands between the off-screen window and the size asked for.
        SDL_SetWindowSize(window, newWidth, newHeight);
        OnSizeChanged(newWidth, newHeight);
        return;
    }
    // The centre stays where it is: a small window then stands away from a pointer near the
    // big one's corner, and a maximised or fullscreen one's centre is the screen's.
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    // A maximised or fullscreen window ignores a new size: leave that state first.
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window, 0);
        fullscreen = false;
    }
    if (flags & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window);
    SDL_SetWindowSize(window, newWidth, newHeight);
    PlaceCentred(newWidth, newHeight, x + w / 2, y + h / 2);
    // The desktop may refuse or adjust the size, and SDL already believes what was asked: the
    // layout follows the size the window manager reports in its resize event, nothing else.
}

void Window::FitFrame() {
#ifdef __EMSCRIPTEN__
    return;
#endif
    if (framesToFit <= 0) return;
    --framesToFit;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (fullscreen || (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP))) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0) return;
    framesToFit = 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0 || usable.w <= 0) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    const int fitW = std::min(w, usable.w - left - right), fitH = std::min(h, usable.h - top - bottom);
    if (fitW != w || fitH != h) SDL_SetWindowSize(window, fitW, fitH);
    if (fitW != w || fitH != h || x - left < usable.x || y - top < usable.y || x + w + right > usable.x + usable.w ||
        y + h + bottom > usable.y + usable.h)
        PlaceCentred(fitW, fitH, usable.x + usable.w / 2, usable.y + usable.h / 2);
}

void Window::PlaceCentred(int w, int h, int cx, int cy) {
#ifdef __EMSCRIPTEN__
    return;
#endif
    if (headless) return;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0 || usable.w <= 0)
        return;
    // The frame the window manager adds (zero where it tells nothing).
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    const int minX = usable.x + left, maxX = usable.x + usable.w - right - w;
    const int minY = usable.y + top, maxY = usable.y + usable.h - bottom - h;
    const int x = std::max(minX, std::min(cx - w / 2, maxX));
    const int y = std::max(minY, std::min(cy - h / 2, maxY));
    SDL_SetWindowPosition(window, x, y);
}

bool Window::Maximised() const {
    return !headless && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
}

void Window::NoteNormalSize() {
    if (headless || fullscreen) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
}

void Window::SetFullscreen(bool on) {
    if (on == fullscreen) return;
    if (on) NoteNormalSize();
    fullscreen = on;
    if (headless) return;
#ifdef __EMSCRIPTEN__
    // The page asks the browser for the whole page; the canvas follows the page's size. A key
    // or tap a moment ago lets the browser agree; its answer comes back through PumpEvents.
    EM_ASM({ Module['setFullscreen']($0); }, on ? 1 : 0);
    return;
#endif
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int w = width, h = height;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    OnSizeChanged(w, h);
}

bool Window::Concealed() const {
    if (headless) return false;
#ifdef __EMSCRIPTEN__
    // The page's window is its tab: concealed while the tab is hidden.
    return EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0;
#endif
    Uint32 flags = SDL_GetWindowFlags(window);
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::WindowedSize(int& w, int& h) const {
    w = windowedWidth;
    h = windowedHeight;
}

void Window::SetIcon(const std::vector<std::string>& paths) {
    if (!headless) SetWindowIcon(window, paths);
}

std::string Window::DriverName() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "none";
}

std::string Window::PlatformName() { return SDL_GetPlatform(); }

void Window::WaitForEvent(double seconds) {
    // With no event given, SDL leaves the one that ends the wait in the queue.
    SDL_WaitEventTimeout(nullptr, int(std::ceil(seconds * 1000)));
}

bool Window::OpenUrl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

// Mouse events come in desktop units; the picture and the pointer use pixels (HiDPI).
Vec2 Window::ToPixels(int x, int y) const {
    float sx = 1, sy = 1;
    if (!headless) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = float(width) / float(ww);
            sy = float(height) / float(wh);
        }
    }
    return Vec2(float(x) * sx, float(height - 1) - float(y) * sy);
}

float Window::PixelsPerPoint() const {
#ifdef __EMSCRIPTEN__
    // The page's canvas is sized in CSS pixels times the screen's density.
    if (!headless) return float(emscripten_get_device_pixel_ratio());
#endif
    int ww = 0, wh = 0;
    if (!headless) SDL_GetWindowSize(window, &ww, &wh);
    return wh > 0 ? float(height) / float(wh) : 1.0f;
}

void Window::PumpEvents() {
    if (!headless) FitFrame();
#ifdef __EMSCRIPTEN__
    // The browser's fullscreen as it now stands, when it changed (a refusal, its own Escape).
    if (const int change = EM_ASM_INT({ return Module['takeFullscreenChange'](); })) fullscreen = change == 2;
#endif
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // On a HiDPI screen the event gives desktop units; the picture needs pixels.
                int w = e.window.data1, h = e.window.data2;
                SDL_GetRendererOutputSize(renderer, &w, &h);
                OnSizeChanged(w, h);
                NoteNormalSize();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED)
                exposed = true;
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                Input::FeedPointerInWindow(false);
            else if (e.window.event == SDL_WINDOWEVENT_ENTER)
                Input::FeedPointerInWindow(true);
            break;
        case SDL_MOUSEMOTION:
            // A touch screen's fingers come as the mouse too, marked as the touch's.
            Input::FeedTouch(e.motion.which == SDL_TOUCH_MOUSEID);
            FeedPointer(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                Input::FeedTouch(e.button.which == SDL_TOUCH_MOUSEID);
                FeedPointer(e.button.x, e.button.y);
                Input::FeedPointerButton(e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            Input::FeedWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            Input::FeedKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            break;
        default:
            break;
        }
    }
#ifdef __EMSCRIPTEN__
    // A browser follows a touch with a mouse's events of its own: the page's pointer events say
    // what really moved the pointer last.
    Input::FeedTouch(EM_ASM_INT({ return Module['pointerTouch'] ? 1 : 0; }) != 0);
#endif
}

bool Window::Screenshot(const std::string& path) const {
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    int w = width, h = height;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                           shot->pitch) == 0;
    std::string error = ok ? "" : SDL_GetError();
    std::string png;
    if (ok && !(ok = EncodePng(shot, png))) error = SDL_GetError();
    // The picture reaches its name whole or not at all: a full disk or a kill mid-write leaves
    // no torn file under it.
    if (ok) ok = RegularFile::Replace(Utf8Path::From(path), png, error);
    if (!ok) Log::Error("screenshot: could not save " + path + ": " + error);
    if (shot) SDL_FreeSurface(shot);
    SDL_SetRenderTarget(renderer, target);
    return ok;
}

void Window::Present(const std::optional<PixelRect>& part) {
    if (part && window && RenderDevice::KeepsPixels()) {
        if (part->w <= 0 || part->h <= 0) return;
        SDL_RenderFlush(renderer);
#ifdef __EMSCRIPTEN__
        // SDL's own framebuffer update puts the whole picture into the canvas: the changed part
        // goes into the same image and is put alone. Until SDL has put one whole picture (its
        // canvas context and image, at this size) the whole is presented.
        const SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface && EM_ASM_INT({ return Module['putPicturePart']($0, $1, $2, $3, $4, $5, $6, $7); }, surface->pixels,
                                  surface->w, surface->h, surface->pitch, part->x, part->y, part->w, part->h))
            return;
#else
        const SDL_Rect rect{part->x, part->y, part->w, part->h};
        if (SDL_UpdateWindowSurfaceRects(window, &rect, 1) == 0) return;
#endif
    }
    SDL_RenderPresent(renderer);
}

void Window::SetSystemPointerVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

} // namespace engine
