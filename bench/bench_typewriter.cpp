// The typewriter's frame against the same letters drawn as one still label: the typing walk
// and 200 one-letter labels should cost at most about three times the single label.
#include <benchmark/benchmark.h>

#include <string>

#include "dialogue/DialogueText.h"
#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60.0;

// 200 letters of mixed text, no blanks among them so every one is a letter.
const char* LINE_200 =
    "你好！我是你的小伙伴。Hello,I-am-your-buddy-and-I-like-balls.今天我们一起玩吧，好吗？"
    "Press-the-button-to-feed-me-some-food.我有点饿了……能给我一个苹果吗？Thank-you-so-much,friend!"
    "我们明天见。See-you-tomorrow,ok?再见再见！abcdefghijklmnopqrstuvwxyz!?";

void OpenWindow() {
    static bool open = false;
    if (open) return;
    Log::SetQuiet(true);
    Window::Options o;
    o.headless = true;
    Window::Open(o);
    Renderer::Install();
    open = true;
}

TextLabel* MakeBox() {
    SceneManager::LoadSceneNow("Bench");
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* label = GameObject::Create("Box", canvas)->AddComponent<TextLabel>();
    label->SetSize({460, 200});
    return label;
}

// A frame of the engine, drawn, while the line types one letter a frame. When the line ends it
// is started again outside the timing, so the frames measured show 0 to 200 letters.
void BM_TypingFrame(benchmark::State& state) {
    OpenWindow();
    TextLabel* box = MakeBox();
    auto* display = GameObject::Create("Dialogue")->AddComponent<DialogueText>();
    display->uiText = box;
    const std::string line = std::string("[t:0.5]") + LINE_200;
    display->PlayMessage(line);
    if (display->SpawnedLetters().size() != 200) state.SkipWithError("the line does not have 200 letters");
    for (auto _ : state) {
        Renderer::Invalidate(); // painted whatever changed: the cost of a frame that shows a change
        Engine::RunFrame(kDt, true);
        if (!display->PlayingMessage()) {
            state.PauseTiming();
            display->PlayMessage(line);
            state.ResumeTiming();
        }
    }
    SceneManager::Shutdown();
}
BENCHMARK(BM_TypingFrame)->Unit(benchmark::kMicrosecond);

// The last frames of a line: all 200 letters showing while the walk still runs.
void BM_TypingFrameFullLine(benchmark::State& state) {
    OpenWindow();
    TextLabel* box = MakeBox();
    auto* display = GameObject::Create("Dialogue")->AddComponent<DialogueText>();
    display->uiText = box;
    // The letters are all out after 200 frames; the blanks after them keep the walk typing.
    const std::string line = std::string("[t:0.5]") + LINE_200 + std::string(4000, ' ');
    display->PlayMessage(line);
    for (int i = 0; i < 200; ++i) Engine::RunFrame(kDt, false);
    if (display->RevealedLetterCount() != 200) state.SkipWithError("not every letter is showing");
    for (auto _ : state) {
        Renderer::Invalidate();
        Engine::RunFrame(kDt, true);
        if (!display->PlayingMessage()) state.SkipWithError("the line ended");
    }
    SceneManager::Shutdown();
}
BENCHMARK(BM_TypingFrameFullLine)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same 200 letters as one still label.
void BM_StaticLabelFrame(benchmark::State& state) {
    OpenWindow();
    TextLabel* box = MakeBox();
    box->SetText(LINE_200);
    Renderer::ForceLayoutAll();
    for (auto _ : state) {
        Renderer::Invalidate();
        Engine::RunFrame(kDt, true);
    }
    SceneManager::Shutdown();
}
BENCHMARK(BM_StaticLabelFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
