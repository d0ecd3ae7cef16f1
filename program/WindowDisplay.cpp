#include "program/WindowDisplay.h"

#include <cmath>
#include <string>

#include "engine/diag/Log.h"
#include "engine/platform/Utf8Path.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

namespace app {
namespace {
// A remembered size below this is a leftover of the quit shrink, not a size the player chose.
constexpr int kSmallestRemembered = 320;
} // namespace

std::unique_ptr<WindowDisplay> WindowDisplay::Open(const Options& options, std::string& error) {
    engine::Window::Options window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.headless = options.headless;
    const Settings& remembered = Settings::Current();
    if (!options.headless) {
        if (!options.windowGiven && remembered.windowWidth >= kSmallestRemembered &&
            remembered.windowHeight >= kSmallestRemembered) {
            window.width = remembered.windowWidth;
            window.height = remembered.windowHeight;
        }
        window.fullscreen = remembered.fullscreen;
        window.maximised = remembered.windowMaximised;
        // Beside the settings: what OpenGL this desktop has, asked once for its driver.
        const std::filesystem::path folder =
            options.configDir.empty() ? SettingsFile::DefaultFolder() : engine::Utf8Path::From(options.configDir);
        if (!folder.empty()) window.rendererNote = engine::Utf8Path::Text(folder / "opengl-renderer");
    }
    bool opened = engine::Window::Open(window);
    const engine::Window::Options fallback;
    if (!opened && !options.headless && (window.width != fallback.width || window.height != fallback.height)) {
        // A size the window system refuses must not stop every start: the default, and the
        // size is not kept (the window's own is remembered at the end).
        engine::Log::Info("window: " + std::to_string(window.width) + "x" + std::to_string(window.height) +
                          " could not be opened; opening at the default " + std::to_string(fallback.width) + "x" +
                          std::to_string(fallback.height));
        window.width = fallback.width;
        window.height = fallback.height;
        window.maximised = false;
        opened = engine::Window::Open(window);
    }
    if (!opened) {
        error = options.headless ? "cannot open the off-screen picture" : "cannot open the window";
        return nullptr;
    }
    engine::Renderer::Install();
    return std::unique_ptr<WindowDisplay>(new WindowDisplay(options.headless));
}

WindowDisplay::~WindowDisplay() {
    engine::Renderer::Uninstall();
    engine::Window::Close();
}

void WindowDisplay::PumpEvents() { engine::Window::Instance()->PumpEvents(); }

bool WindowDisplay::CloseRequested() const { return engine::Window::Instance()->QuitRequested(); }

bool WindowDisplay::SaveScreenshot(const std::string& file, std::string& error) {
    if (engine::Window::Instance()->Screenshot(file)) return true;
    error = "cannot save the screenshot " + file;
    return false;
}

void WindowDisplay::Present() {
    // Headless, nobody looks: the picture stays readable for the screenshot without it. An
    // unchanged frame was not painted and leaves the window showing the last one.
    if (!headless_ && engine::Renderer::LastFrameChanged()) {
        engine::Window::Instance()->Present(engine::Renderer::PaintedPart());
        // The log's time of this line is how long the start took (bench/bench_idle.sh reads it).
        if (!shownOnce_) engine::Log::Info("window: the first picture is shown");
        shownOnce_ = true;
    }
}

void WindowDisplay::WaitForInput(double seconds) {
    if (headless_ || seconds <= 0) return;
    engine::Window::WaitForEvent(seconds);
}

} // namespace app
