// A drawn frame of the Main scene against a bare SDL program making the same draws, in one run,
// at 960x540 and 1920x1080 with the software renderer; and the costs of laying out and drawing labels.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/diag/Log.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

constexpr int PICTURE_W = 480, PICTURE_H = 270;

const char* MIXED_200 =
    "你好！我是你的小伙伴。Hello, I am your buddy and I like balls. 今天我们一起玩吧，好吗？"
    "Press the button to feed me some food. 我有点饿了……能给我一个苹果吗？Thank you so much, friend! "
    "我们明天见。See you tomorrow, ok? 再见再见！";

// A headless window of the given size (SDL's software renderer) showing the Main scene two
// seconds in: the room, the buddy, the intro's first words, the picture enlarged with its bars.
void OpenMain(int width, int height) {
    Log::SetQuiet(true);
    Engine::Shutdown();
    Window::Options o;
    o.headless = true;
    o.width = width;
    o.height = height;
    Window::Open(o);
    Renderer::Install();
    static bool started = [] {
        AudioSystem::Start(AudioSettings{});
        ContentFolder::Instance().SetRoot(BUDDY_BENCH_CONTENT);
        SceneManager::SetBuilder(&SceneLoader::BuildScene);
        return true;
    }();
    (void)started;
    Random::Seed(1);
    SceneManager::LoadSceneNow("Main");
    for (int f = 0; f < 120; ++f) {
        Input::BeginFrame();
        Engine::RunFrame(1.0 / 60, false);
    }
}

// The Main scene's frame drawn by the renderer: traversal, sorting, the draw list, its playing.
void BM_MainFrame(benchmark::State& state) {
    OpenMain(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        Renderer::Invalidate();
        Renderer::DrawFrame();
    }
    state.counters["draws"] = double(Renderer::LastPainted().Commands().size());
    Engine::Shutdown();
}
BENCHMARK(BM_MainFrame)->Args({960, 540})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// The floor: the same copies, fills and clears of that frame as a bare SDL program makes them, its
// textures' blend mode and tint set once where they never change, per copy only where they do.
void BM_BareSdl(benchmark::State& state) {
    OpenMain(int(state.range(0)), int(state.range(1)));
    Renderer::Invalidate();
    Renderer::DrawFrame();
    using Command = DrawList::Command;
    const std::vector<Command> frame = Renderer::LastPainted().Commands();
    std::map<SDL_Texture*, const Command*> firstUse;
    std::map<SDL_Texture*, bool> varies;
    for (const Command& c : frame) {
        if (!c.texture || c.kind == DrawList::Kind::Target) continue;
        auto [it, fresh] = firstUse.emplace(c.texture, &c);
        if (!fresh && (c.blend != it->second->blend || !std::equal(c.rgba, c.rgba + 4, it->second->rgba)))
            varies[c.texture] = true;
    }
    for (auto [t, c] : firstUse) {
        SDL_SetTextureBlendMode(t, c->blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, c->rgba[0], c->rgba[1], c->rgba[2]);
        SDL_SetTextureAlphaMod(t, c->rgba[3]);
    }
    SDL_Renderer* r = RenderDevice::Current();
    for (auto _ : state) {
        for (const Command& c : frame) {
            const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
            const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
            switch (c.kind) {
            case DrawList::Kind::Target: SDL_SetRenderTarget(r, c.texture); break;
            case DrawList::Kind::Clip: SDL_RenderSetClipRect(r, &src); break;
            case DrawList::Kind::NoClip: SDL_RenderSetClipRect(r, nullptr); break;
            case DrawList::Kind::Clear:
                SDL_SetRenderDrawColor(r, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
                SDL_RenderClear(r);
                break;
            case DrawList::Kind::Fill:
                SDL_SetRenderDrawColor(r, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
                SDL_SetRenderDrawBlendMode(r, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(r, &dst);
                break;
            case DrawList::Kind::Copy:
            case DrawList::Kind::CopyEx:
                if (varies.count(c.texture)) {
                    SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
                    SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
                }
                if (c.kind == DrawList::Kind::Copy) {
                    SDL_RenderCopyF(r, c.texture, &src, &dst);
                } else {
                    const SDL_FPoint centre{c.centre[0], c.centre[1]};
                    SDL_RenderCopyExF(r, c.texture, &src, &dst, c.angle, &centre, SDL_RendererFlip(c.flip));
                }
                break;
            }
        }
    }
    state.counters["draws"] = double(frame.size());
    Engine::Shutdown();
}
BENCHMARK(BM_BareSdl)->Args({960, 540})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// Label benchmarks draw into a picture of their own in a plain headless window.
struct LabelScene {
    std::shared_ptr<RenderTexture> picture;
    LabelScene() {
        Log::SetQuiet(true);
        Engine::Shutdown();
        Window::Options o;
        o.headless = true;
        Window::Open(o);
        picture = RenderTexture::Create(PICTURE_W, PICTURE_H);
    }
};

LabelScene& TheScene() {
    static LabelScene* scene = new LabelScene();
    return *scene;
}

// A 200-character Chinese and English label laid out from nothing: fonts and glyphs cold.
void BM_LabelFirstLayoutCold(benchmark::State& state) {
    TheScene();
    for (auto _ : state) {
        TextLayout layout;
        TextStyle style;
        style.fontSize = 32; // a size no one else holds: its glyphs are rendered afresh
        style.rectSize = {400, 300};
        layout.SetStyle(style);
        layout.SetText(MIXED_200);
        benchmark::DoNotOptimize(layout.Quads().data());
    }
}
BENCHMARK(BM_LabelFirstLayoutCold)->Unit(benchmark::kMicrosecond);

// The same with its glyphs already in the atlas (a new label of a font in use).
void BM_LabelFirstLayoutWarm(benchmark::State& state) {
    TheScene();
    auto keep = Font::Get("", 16);
    for (auto _ : state) {
        TextLayout layout;
        TextStyle style;
        style.rectSize = {400, 300};
        layout.SetStyle(style);
        layout.SetText(MIXED_200);
        benchmark::DoNotOptimize(layout.Quads().data());
    }
}
BENCHMARK(BM_LabelFirstLayoutWarm)->Unit(benchmark::kMicrosecond);

// Drawing the laid-out label again without changes: no layout work, only the copies.
void BM_LabelRedraw(benchmark::State& state) {
    LabelScene& s = TheScene();
    TextLayout layout;
    TextStyle style;
    style.rectSize = {400, 300};
    layout.SetStyle(style);
    layout.SetText(MIXED_200);
    layout.Quads();
    Painter painter;
    painter.SetTarget(s.picture.get());
    for (auto _ : state) painter.DrawText(layout, {240, 135});
    painter.SetTarget(nullptr);
    if (layout.LayoutCount() != 1) state.SkipWithError("the label was laid out again");
}
BENCHMARK(BM_LabelRedraw)->Unit(benchmark::kMicrosecond);

// Ratios from the single runs, or with --benchmark_repetitions from the medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times, medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) times[r.run_name.str()] = r.GetAdjustedRealTime();
            else if (r.aggregate_name == "median") medians[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Time(const std::string& name) const {
        if (auto m = medians.find(name); m != medians.end()) return m->second;
        auto t = times.find(name);
        return t != times.end() ? t->second : 0;
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"960/540", "1920/1080"}) {
        const double ours = reporter.Time(std::string("BM_MainFrame/") + size);
        const double bare = reporter.Time(std::string("BM_BareSdl/") + size);
        if (ours > 0 && bare > 0)
            std::printf("Main frame at %s / bare SDL: %.2fx%s (aim: at most 1.3x)\n", size, ours / bare,
                        reporter.medians.empty() ? "" : " of the medians");
    }
    benchmark::Shutdown();
    Engine::Shutdown();
    Window::Close();
    return 0;
}
