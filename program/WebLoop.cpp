#ifdef __EMSCRIPTEN__
#include "program/WebLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "program/Application.h"
#include "engine/diag/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/storage/StorageSync.h"

namespace app {
namespace {

std::unique_ptr<Application>& Running() {
    static std::unique_ptr<Application> application;
    return application;
}

// The canvas in device pixels: the page sizes it, the device pixel ratio says how fine it is.
void CanvasPixels(int& w, int& h) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    w = static_cast<int>(std::lround(cssW * ratio));
    h = static_cast<int>(std::lround(cssH * ratio));
}

void FollowCanvas() {
    engine::Window* window = engine::Window::Instance();
    int w = 0, h = 0;
    CanvasPixels(w, h);
    if (window && w > 0 && h > 0 && (w != window->Width() || h != window->Height())) window->Resize(w, h);
}

void End(int status) {
    emscripten_cancel_main_loop();
    status = Running()->Finish(status);
    Running().reset();
    EM_ASM({ if (Module['onGameExit']) Module['onGameExit']($0); }, status);
}

// How the browser calls the next frame. While the picture changes frame after frame, at its
// animation frames, in step with the screen. Otherwise on a timer at the same rate: the game's
// time runs on as before, and the browser makes no frames of its own (each animation frame asked
// for costs it more than the game's frame); a single changed frame (a blink, a bob) is put from
// the timer too, since moving to the next animation frame would make that frame short. While the
// game is paused and still, on a timer to what is due next, or at once when the player gives
// input (the page's listeners call buddy_wake). A hidden tab always waits for animation frames,
// which the browser stops.
struct Timing {
    int mode = EM_TIMING_RAF;
    int value = 1;
    bool operator==(const Timing&) const = default;
};
// A frame's length on the timer, rounded up: never more frames than the screen's 60 a second.
constexpr int kFrameMs = 17;
Timing current;
double frameBegun = 0;

void UseTiming(Timing timing) {
    if (timing == current) return;
    current = timing;
    emscripten_set_main_loop_timing(timing.mode, timing.value);
    // The timer counts from the start of the frame it last called, which an animation frame
    // does not set: the frame just run is the one to count from.
    if (timing.mode == EM_TIMING_SETTIMEOUT) EM_ASM({ Browser.mainLoop.tickStartTime = $0; }, frameBegun);
}

bool changedBefore = false;

void ScheduleNext() {
    const bool hidden = EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0;
    const bool changed = engine::Renderer::LastFrameChanged();
    const bool moving = changed && (changedBefore || current.mode == EM_TIMING_RAF);
    changedBefore = changed;
    Timing next;
    bool asleep = false;
    if (!hidden && !moving) {
        const int stillMs = static_cast<int>(Running()->StillSeconds() * 1000);
        asleep = stillMs > kFrameMs;
        next = Timing{EM_TIMING_SETTIMEOUT, asleep ? stillMs : kFrameMs};
    }
    UseTiming(next);
    EM_ASM({ Module['frameAsleep'] = $0 != 0; }, asleep ? 1 : 0);
}

void OneFrame() {
    frameBegun = emscripten_get_now();
    FollowCanvas();
    std::optional<int> status;
    try {
        status = Running()->Frame();
    } catch (const std::exception& e) {
        status = Application::Failed(e);
    }
    if (status) return End(*status);
    ScheduleNext();
}

// A scene name the content has: letters, digits, spaces, '_' and '-' only, so that it names a
// file of the scenes' folder and nothing outside it.
bool SceneExists(const Options& options) {
    const std::string& name = options.scene;
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-';
    });
    std::error_code error;
    return plain && std::filesystem::is_regular_file(options.contentDir + "/scenes/" + name + ".json", error);
}

void ShowDropped(const std::vector<std::string>& dropped) {
    if (dropped.empty()) return;
    std::string lines;
    for (const std::string& line : dropped) lines += (lines.empty() ? "" : "\n") + line;
    EM_ASM({ Module['badLinkValues'](UTF8ToString($0)); }, lines.c_str());
}

} // namespace

int WebLoop::Run(Options options, std::vector<std::string> dropped, std::ostream& err) {
    if (options.dataDir.empty()) options.dataDir = "/data";
    if (options.configDir.empty()) options.configDir = "/config";
    if (options.contentDir.empty()) options.contentDir = "/content";
    if (!SceneExists(options)) {
        dropped.push_back("scene=" + options.scene);
        options.scene = Options().scene;
    }
    ShowDropped(dropped);
    engine::Font::SetDefaultPath("/fonts/unifont.otf");
    // The page sizes the picture: the game starts at the canvas's size and follows it.
    int w = 0, h = 0;
    CanvasPixels(w, h);
    if (w > 0 && h > 0) {
        options.windowWidth = w;
        options.windowHeight = h;
    }

    // The page's start-up found the browser's storage refused: set before the first write.
    char* refused = reinterpret_cast<char*>(EM_ASM_INT({
        var reason = Module['storageRefused'];
        return reason ? allocateUTF8(reason) : 0;
    }));
    if (refused) engine::StorageSync::SetRefused();
    Running() = std::make_unique<Application>(std::move(options), err);
    int status = Running()->Start();
    // Logged once the log and the trace are open.
    if (refused) {
        engine::Log::Error(std::string("Browser storage refused (") + refused +
                           "): the buddy's data lasts only while this page is open");
        std::free(refused);
    }
    if (status >= 0) {
        Running()->TearDown();
        Running().reset();
        EM_ASM({ if (Module['onGameExit']) Module['onGameExit']($0); }, status);
        return status;
    }
    // 0 frames a second: one frame for each of the browser's animation frames.
    emscripten_set_main_loop(OneFrame, 0, false);
    return 0;
}

} // namespace app

// The player's input while the paused game sleeps: the next frame comes at the next animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE void buddy_wake() {
    if (!app::Running()) return;
    app::UseTiming(app::Timing{});
    emscripten_pause_main_loop();
    emscripten_resume_main_loop();
}
#endif
