// A paint of the pause menu's history panel holding 500 lines (the most it keeps), still and
// while it scrolls a row a frame, against a paint of the pause panel itself: the history's lines
// are broken to the panel once, so its paint should cost about what the pause panel's does (aim:
// at most 1 ms). Headless, SDL's software renderer, 960x540. The time is the panel's own paint
// (FrameOverlay::Draw: laying out, breaking lines, the draw calls); the counter "pixels" is the
// renderer's work on them afterwards (SDL_RenderFlush: blending the dimmed window, the panel and
// the text into the picture), which grows with the panel's area, not with its lines.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/Announcer.h"
#include "shell/FrameOverlay.h"
#include "shell/PlayerSettings.h"
#include "story/GameForShell.h"
#include "dialogue/LineShown.h"
#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Panels {
    std::filesystem::path config = std::filesystem::temp_directory_path() / "buddy-bench-history";
    GameForShell game;
    std::unique_ptr<app::PlayerSettings> settings;
    std::unique_ptr<app::Announcer> announcer;
    std::unique_ptr<app::FrameOverlay> frame;

    Panels() {
        Log::SetQuiet(true);
        Window::Options o;
        o.headless = true;
        Window::Open(o);
        Renderer::Install();
        SceneManager::LoadSceneNow("Bench");
        settings = std::make_unique<app::PlayerSettings>(game, config.string(), "en");
        // Self-voicing is off by default: the platform's speech is never opened here.
        announcer = std::make_unique<app::Announcer>(*settings, game, app::Speech::ForPlatform());
        frame = std::make_unique<app::FrameOverlay>(game, *settings, *announcer, BUDDY_BENCH_CONTENT, config / "shots");
    }
    ~Panels() {
        frame.reset();
        announcer.reset();
        settings.reset();
        SceneManager::Shutdown();
        Renderer::Uninstall();
        Window::Close();
        std::error_code ec;
        std::filesystem::remove_all(config, ec);
    }

    double drawSeconds = 0, flushSeconds = 0;

    // A frame with these keys pressed, painted; the panel's paint and the pixels' times summed.
    void Frame(std::initializer_list<const char*> keys = {}) {
        using Clock = std::chrono::steady_clock;
        Input::BeginFrame();
        for (const char* key : keys) Input::FeedKey(key, true);
        frame->BeforeFrame();
        for (const char* key : keys) Input::FeedKey(key, false);
        Renderer::Invalidate();
        Engine::RunFrame(kDt, true);
        SDL_RenderFlush(Window::Instance()->Renderer());
        const auto start = Clock::now();
        frame->Draw();
        const auto drawn = Clock::now();
        SDL_RenderFlush(Window::Instance()->Renderer());
        drawSeconds = std::chrono::duration<double>(drawn - start).count();
        flushSeconds = std::chrono::duration<double>(Clock::now() - drawn).count();
    }
};

// Times the panel paints of the frames `next` makes, one a call; their pixels as a counter.
template <typename Next>
void TimePaints(benchmark::State& state, Panels& panels, Next next) {
    double pixels = 0;
    for (auto _ : state) {
        next();
        state.SetIterationTime(panels.drawSeconds);
        pixels += panels.flushSeconds;
    }
    state.counters["pixels_us"] = benchmark::Counter(pixels * 1e6 / double(state.iterations()));
}

// 500 lines of the buddy's, English and Chinese, most of them two or three rows in the panel.
void Say500() {
    for (int i = 0; i < 500; ++i) {
        const std::string text = i % 2 ? "Line " + std::to_string(i) +
                                             ": I like it when you throw the ball high, and I like it even more when I catch it!"
                                       : "第" + std::to_string(i) + "句：我们一起去划船吧，湖上的风很舒服，你说好不好呀？我想看看鸭子。";
        LineShown::Raise(text);
    }
}

void BM_PausePanelPaint(benchmark::State& state) {
    Panels panels;
    panels.Frame({"Escape"});
    TimePaints(state, panels, [&] { panels.Frame(); });
}
BENCHMARK(BM_PausePanelPaint)->Unit(benchmark::kMicrosecond)->UseManualTime();

void OpenHistory(Panels& panels) {
    Say500();
    panels.Frame({"Escape"});
    panels.Frame({"Down"});
    panels.Frame({"Down"});
    panels.Frame({"Return"});
}

void BM_HistoryPaint(benchmark::State& state) {
    Panels panels;
    OpenHistory(panels);
    TimePaints(state, panels, [&] { panels.Frame(); });
}
BENCHMARK(BM_HistoryPaint)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Up and down a row by turns: each frame shows other rows.
void BM_HistoryScroll(benchmark::State& state) {
    Panels panels;
    OpenHistory(panels);
    bool up = true;
    TimePaints(state, panels, [&] {
        panels.Frame({up ? "Up" : "Down"});
        up = !up;
    });
}
BENCHMARK(BM_HistoryScroll)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
