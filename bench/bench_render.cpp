// Drawing costs of the render layer against bare SDL calls of the same work, in one run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/diag/Log.h"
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

constexpr int PICTURE_W = 480, PICTURE_H = 270, SPRITES = 200;

const char* MIXED_200 =
    "你好！我是你的小伙伴。Hello, I am your buddy and I like balls. 今天我们一起玩吧，好吗？"
    "Press the button to feed me some food. 我有点饿了……能给我一个苹果吗？Thank you so much, friend! "
    "我们明天见。See you tomorrow, ok? 再见再见！";

struct Scene {
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::shared_ptr<RenderTexture> picture;
    TextLayout text;

    Scene() {
        for (int t = 0; t < 4; ++t) {
            std::vector<uint32_t> px(32 * 32);
            for (int i = 0; i < 32 * 32; ++i) px[i] = ((i / 32 + i % 32 + t) % 3) ? 0x80C0FFFFu : 0x00000000u;
            textures.push_back(Texture::FromPixels(32, 32, px));
        }
        for (int i = 0; i < SPRITES; ++i)
            sprites.push_back(std::make_unique<Sprite>(textures[i % 4], PixelRect{0, 0, 32, 32}));
        picture = RenderTexture::Create(PICTURE_W, PICTURE_H);
        TextStyle style;
        style.rectSize = {300, 120};
        style.color = Color(1, 1, 1);
        text.SetStyle(style);
        // 100 letters of mixed text
        text.SetText("你好！我是你的小伙伴。Hello, I am your buddy. 今天我们一起玩吧，好吗？Feed me please, "
                     "I am hungry! 谢谢你");
        text.Quads();
    }
    Vec2 Place(int i) const { return {float((i * 37) % PICTURE_W), float((i * 53) % PICTURE_H)}; }
};

Scene& TheScene() {
    static Scene* scene = nullptr;
    if (!scene) {
        Log::SetQuiet(true);
        Window::Options o;
        o.headless = true;
        Window::Open(o);
        scene = new Scene();
    }
    return *scene;
}

void BM_PaintPicture(benchmark::State& state) {
    Scene& s = TheScene();
    Painter painter;
    for (auto _ : state) {
        painter.SetTarget(s.picture.get());
        painter.Clear(Color(0.2f, 0.2f, 0.3f));
        for (int i = 0; i < SPRITES; ++i) {
            Painter::SpriteDraw how;
            how.pivotAt = s.Place(i);
            painter.DrawSprite(*s.sprites[i], how);
        }
        painter.DrawText(s.text, {240, 135});
        painter.SetTarget(nullptr);
        painter.Clear(Color::Black());
        painter.DrawTexture(*s.picture, 0, 0, PICTURE_W * 2, PICTURE_H * 2);
    }
}
BENCHMARK(BM_PaintPicture)->Unit(benchmark::kMicrosecond);

// The same picture as a scene: 200 sprite renderers, a camera into the picture, a label on a
// canvas over the camera and the picture shown enlarged on an overlay canvas, drawn by the renderer.
void BM_RendererFrame(benchmark::State& state) {
    Scene& s = TheScene();
    SceneManager::LoadSceneNow("Bench");
    GameObject* camObject = GameObject::Create("Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographicSize(PICTURE_H / 200.0f);
    cam->SetTargetTexture(s.picture);
    cam->backgroundColor = Color(0.2f, 0.2f, 0.3f);
    for (int i = 0; i < SPRITES; ++i) {
        GameObject* o = GameObject::Create("Sprite");
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::shared_ptr<Sprite>(s.sprites[i].get(), [](Sprite*) {});
        Vec2 p = s.Place(i);
        o->GetTransform().SetPosition(cam->TargetPixelToWorld({p.x, PICTURE_H - p.y}));
    }
    GameObject* ui = GameObject::Create("UI");
    auto* canvas = ui->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    auto* label = GameObject::Create("Label", ui)->AddComponent<TextLabel>();
    label->SetText(s.text.Text());
    label->size = {300, 120};
    label->color = Color(1, 1, 1);
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Canvas>();
    auto* image = GameObject::Create("Picture", screen)->AddComponent<Image>();
    image->SetTexture(s.picture);
    image->SetSize({PICTURE_W * 2, PICTURE_H * 2});
    Renderer::ForceLayoutAll();
    for (auto _ : state) Renderer::DrawFrame();
    SceneManager::Shutdown();
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMicrosecond);

// The same copies made straight through SDL: the floor the painter is measured against.
void BM_BareSdl(benchmark::State& state) {
    Scene& s = TheScene();
    SDL_Renderer* r = RenderDevice::Current();
    struct Copy {
        SDL_Texture* tex;
        SDL_Rect src;
        SDL_FRect dst;
    };
    std::vector<Copy> glyphs;
    for (const GlyphQuad& q : s.text.Quads())
        if (q.page >= 0)
            glyphs.push_back({q.font->Atlas().PageTexture(q.page), {q.source.x, q.source.y, q.source.w, q.source.h},
                              {240 + q.imageTopLeft.x, 135 - q.imageTopLeft.y, float(q.source.w), float(q.source.h)}});
    SDL_Texture* picture = s.picture->Handle();
    for (auto _ : state) {
        SDL_SetRenderTarget(r, picture);
        SDL_SetRenderDrawColor(r, 51, 51, 77, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < SPRITES; ++i) {
            Vec2 p = s.Place(i);
            SDL_FRect dst{p.x - 16, p.y - 16, 32, 32};
            SDL_RenderCopyF(r, s.textures[i % 4]->Handle(), nullptr, &dst);
        }
        for (const Copy& c : glyphs) SDL_RenderCopyF(r, c.tex, &c.src, &c.dst);
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_FRect whole{0, 0, PICTURE_W * 2, PICTURE_H * 2};
        SDL_RenderCopyF(r, picture, nullptr, &whole);
    }
}
BENCHMARK(BM_BareSdl)->Unit(benchmark::kMicrosecond);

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
    Scene& s = TheScene();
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

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto bare = reporter.times.find("BM_BareSdl");
    for (const char* name : {"BM_PaintPicture", "BM_RendererFrame"}) {
        auto measured = reporter.times.find(name);
        if (measured != reporter.times.end() && bare != reporter.times.end() && bare->second > 0)
            std::printf("%s / bare SDL: %.2fx (aim: at most 1.5x)\n", name, measured->second / bare->second);
    }
    benchmark::Shutdown();
    Window::Close();
    return 0;
}
