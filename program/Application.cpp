#include "program/Application.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "harness/ContentCheck.h"
#include "program/ContentLocator.h"
#include "program/Display.h"
#include "shell/Announcer.h"
#include "shell/FrameOverlay.h"
#include "shell/PlayerSettings.h"
#include "story/GameForShell.h"
#include "harness/ObjectLookup.h"
#include "harness/Script.h"
#include "program/Version.h"
#include "program/WebLoop.h"
#include "harness/ScriptRunner.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/diag/CrashLog.h"
#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"
#include "host/DesktopHost.h"
#include "engine/host/HostCalls.h"
#include "engine/host/HostMessages.h"
#include "engine/input/Input.h"
#include "engine/platform/KnownFolders.h"
#include "engine/platform/Utf8Path.h"
#include "engine/random/Random.h"
#include "engine/render/Font.h"
#include "engine/render/FontFinder.h"
#include "engine/render/Window.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageSync.h"
#include "engine/time/FramePacer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace app {

namespace {

constexpr double kTimeSlack = 1e-9;
// The longest wait for input with nothing due: a condition that only a frame checks (a sound
// that ends, say) is seen at least this often.
constexpr double kLongestStill = 0.5;
constexpr int kLogRunsKept = 5;

// $XDG_PICTURES_DIR/Buddy when that is an absolute path, else the data folder's screenshots/.
// On Windows: Pictures\Buddy.
std::filesystem::path ScreenshotFolder() {
#ifdef _WIN32
    if (const auto pictures = engine::KnownFolders::Pictures(); !pictures.empty()) return pictures / "Buddy";
#else
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures && *pictures && std::filesystem::path(pictures).is_absolute())
        return std::filesystem::path(pictures) / "Buddy";
#endif
    return engine::DataFolder::Path() / "screenshots";
}

uint64_t ClockSeed() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device device;
    return static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(device()) << 32);
}

} // namespace

Application::Application(Options options, std::ostream& err) : options_(std::move(options)), err_(err) {}

Application::~Application() = default;

int Application::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
#ifdef __EMSCRIPTEN__
    // A link's bad value starts the game with the default; the page says so.
    std::vector<std::string> dropped;
    OptionsParse parse = Options::Parse(args, &dropped);
#else
    OptionsParse parse = Options::Parse(args);
#endif
    switch (parse.outcome) {
    case OptionsParse::Outcome::Bad:
        err << "buddy: " << parse.error << "\n" << Options::Usage();
        return parse.ExitStatus();
    case OptionsParse::Outcome::Help:
        out << Options::Usage();
        return 0;
    case OptionsParse::Outcome::Version:
        out << "buddy " << Version() << "\n";
        return 0;
    case OptionsParse::Outcome::Run:
        break;
    }
#ifdef __EMSCRIPTEN__
    return WebLoop::Run(parse.options, std::move(dropped), err);
#else
    Application application(parse.options, err);
    return parse.options.check ? application.Check(out) : application.Run();
#endif
}

int Application::Check(std::ostream& out) {
    // The loaders' own log lines are the check's faults: it prints them once, itself.
    engine::Log::SetQuiet(true);
    int status = 1;
    if (UseContentFolder()) {
        engine::AudioSystem::Start(engine::AudioSettings::ForRun(true));
        status = ContentCheck::Run(out, err_);
    }
    engine::Assets::Clear();
    engine::AudioSystem::Shutdown();
    engine::Log::SetQuiet(false);
    return status;
}

bool Application::UseContentFolder() {
    const auto exeDir = engine::KnownFolders::ProgramFolder();
    std::filesystem::path content = ContentLocator::Find(options_.contentDir, exeDir);
    std::error_code ec;
    if (content.empty()) {
        std::string tried;
        for (const auto& dir : ContentLocator::Candidates(exeDir)) tried += (tried.empty() ? "" : ", ") + dir.string();
        Report("the game's content was not found beside the program (looked in " + tried + "); name it with --content DIR");
        return false;
    }
    if (!std::filesystem::is_directory(content, ec)) {
        Report("the content folder " + content.string() + " does not exist");
        return false;
    }
    engine::ContentFolder::Instance().SetRoot(content);
    // Installs before the content moved to share/games put it into the save folder under a
    // ~/.local prefix: such a game still starts, but deleting the saves would delete it.
    if (std::filesystem::equivalent(content, engine::DataFolder::Path(), ec)) {
        engine::Log::Info("the game's content lies in its data folder " + content.string() +
                          " (an older install): deleting the saves would delete the game; installing it again "
                          "puts the content apart");
    }
    return true;
}

// Quiet logs reach no one: what stops a check is said on the error stream.
void Application::Report(const std::string& error) {
    engine::Log::Error(error);
    if (options_.check) err_ << "buddy: " << error << "\n";
}

int Application::Run() {
    int status = Start();
    if (status >= 0) {
        TearDown();
    } else {
        try {
            status = Loop();
        } catch (const std::exception& e) {
            status = Failed(e);
        }
        status = Finish(status);
    }
    return status;
}

int Application::Finish(int status) {
    // However the run ends, the game quits: the trace says so once, at the last frame.
    engine::Trace::Emit("quit");
    TearDown();
    // The run's record is part of what it was asked for: a trace that could not be written fails it.
    return status == 0 && engine::Trace::Failed() ? 1 : status;
}

int Application::Failed(const std::exception& e) {
    // A scene loaded during play can be bad content too; nothing may end the run unreported.
    engine::Log::Error(e.what());
    return 1;
}

int Application::Start() {
    // A bad script fails before anything is written anywhere.
    std::optional<Script> script;
    if (!options_.scriptPath.empty()) {
        try {
            script = Script::Load(options_.scriptPath);
        } catch (const ScriptError& e) {
            err_ << "buddy: " << e.what() << "\n";
            return 1;
        }
    }

    engine::CrashLog::Install();
    // Read before the window opens: it opens at the remembered size and state. What is wrong with
    // the file goes to the log (standard error and, once it opens, buddy.log), not the trace,
    // whose first line stays the scene.
    game_ = std::make_unique<GameForShell>();
    settings_ = std::make_unique<PlayerSettings>(*game_, options_.configDir, options_.language);
    std::string displayError;
    display_ = Display::Open(options_, displayError);
    if (!display_) {
        err_ << "buddy: " << displayError << "\n";
        return 1;
    }

    engine::Random::Seed(options_.seed ? *options_.seed : ClockSeed());

    // Open before the data folder, so its errors are traced too.
    if (!options_.tracePath.empty() && !engine::Trace::Open(options_.tracePath)) {
        err_ << "buddy: cannot write the trace to " << options_.tracePath << "\n";
        return 1;
    }

    // Init logs its own reason on failure.
    if (!engine::DataFolder::Init(engine::Utf8Path::From(options_.dataDir))) return 1;

    // The runner listens from here on, so a first `expect scene` sees the scene load.
    if (script) runner_ = std::make_unique<ScriptRunner>(std::move(*script), *this);

    if (!UseContentFolder()) return 1;
    auto font = engine::FontFinder::Find("Unifont", engine::Font::DefaultPath());
    if (!font) {
#ifdef _WIN32
        engine::Log::Error("the font GNU Unifont was not found (it belongs beside the program, as " + engine::Font::DefaultPath() + ")");
#else
        engine::Log::Error("the font GNU Unifont was not found (on Debian: apt-get install fonts-unifont)");
#endif
        return 1;
    }
    engine::Font::SetDefaultPath(*font);
    const std::filesystem::path content = engine::ContentFolder::Instance().Root();
    if (engine::Window* window = engine::Window::Instance()) {
        std::vector<std::string> icons;
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            icons.push_back((content / "icons" / ("buddy-" + std::to_string(size) + ".png")).string());
        window->SetIcon(icons);
    }
    engine::AudioSystem::Start(engine::AudioSettings::ForRun(options_.headless));
    // The log's first line says what this run stands on; the lines before it are kept below it.
    engine::Log::OpenFile(engine::Utf8Path::Text(engine::DataFolder::Path() / "buddy.log"),
                          std::string("buddy ") + Version() + " on " + engine::Window::PlatformName() + ", video " +
                              engine::Window::DriverName() + ", audio " + engine::AudioSystem::Instance().Device().Name() +
                              ", settings " + (settings_->File().empty() ? "none" : engine::Utf8Path::Text(settings_->File())),
                          kLogRunsKept);
    // In the browser the log's files reach its storage only with a sync: without one, a run that
    // saves nothing would lose the earlier runs' logs the rotation just moved.
    engine::StorageSync::Written();
    settings_->ApplyAll();
    announcer_ = std::make_unique<Announcer>(*settings_, *game_, Speech::ForPlatform());
    frame_ = std::make_unique<FrameOverlay>(*game_, *settings_, *announcer_, content.string(), ScreenshotFolder());
    engine::SceneManager::SetBuilder(&engine::SceneLoader::BuildScene);
    // Before the first scene: its objects ask the host questions as they are enabled.
    DesktopHost::Install(options_.headless);

    try {
        engine::SceneManager::LoadSceneNow(options_.scene);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
    settings_->TraceValues();
    return -1;
}

int Application::Loop() {
    // Headless runs go as fast as they can; a window waits for each frame's due time.
    engine::FramePacer pacer;
    lastFrame_ = Clock::now();
    while (true) {
        if (std::optional<int> status = Frame()) return *status;
        int fps = engine::Time::TargetFrameRate();
        if (options_.headless || fps <= 0) continue;
        std::this_thread::sleep_until(pacer.Next(lastFrame_, fps));
        // Nothing moves (the menu is open, the window hidden): the next frame waits for input, or
        // for what is due next.
        const double still = StillSeconds() - 1.0 / fps;
        if (still > 0) display_->WaitForInput(still);
    }
}

double Application::StillSeconds() const {
    if (options_.headless || runner_ || options_.FrameStep() > 0 || !frame_ || !frame_->Paused()) return 0;
    if (engine::Time::TimeScale() > 0 || engine::Renderer::LastFrameChanged() || engine::Tween::RealTimeRunning())
        return 0;
    if (auto* host = dynamic_cast<DesktopHost*>(&engine::HostCalls::Backend()); host && host->VideoPlaying()) return 0;
    double still = kLongestStill;
    if (std::optional<double> due = engine::Scheduler::NextRealTimeDue())
        still = std::min(still, *due - engine::Time::UnscaledTime());
    if (std::optional<double> due = frame_->NextDue())
        still = std::min(still, *due - engine::Time::RealTimeSinceStartup());
    return std::max(0.0, still);
}

std::optional<int> Application::Frame() {
    const double step = options_.FrameStep();
    engine::Input::BeginFrame();
    display_->PumpEvents();
    if (display_->CloseRequested()) return 0;
    if (runner_) {
        runner_->BeforeFrame();
        if (runner_->CurrentStatus() != ScriptRunner::Status::Running) {
            if (!runner_->Message().empty()) err_ << "buddy: " << runner_->Message() << "\n";
            return runner_->ExitStatus();
        }
    }
    frame_->BeforeFrame();
    announcer_->Update();

    auto now = Clock::now();
    double realDelta = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    bool drawWanted = !options_.headless || screenshotFile_.has_value();
    // A frame the same as the last is not painted, and a window's picture is gone once shown.
    if (screenshotFile_) engine::Renderer::Invalidate();
    engine::Engine::RunFrame(step > 0 ? step : realDelta, drawWanted);
    if (drawWanted) {
        frame_->SaveRequestedScreenshot();
        frame_->Draw();
    }
    if (screenshotFile_) {
        if (!display_->SaveScreenshot(*screenshotFile_, screenshotError_) && screenshotError_.empty())
            screenshotError_ = "cannot save " + *screenshotFile_;
        screenshotFile_.reset();
    }
    if (drawWanted) display_->Present();

    if (engine::Engine::QuitRequested()) return engine::Engine::ExitCode();
    if (options_.maxSeconds && engine::Time::GameTime() >= *options_.maxSeconds - kTimeSlack) return 0;
    return std::nullopt;
}

void Application::TearDown() {
    if (settings_) settings_->RememberWindow();
    frame_.reset();
    announcer_.reset();
    engine::Engine::NotifyApplicationQuit();
    runner_.reset();
    engine::Engine::Shutdown();
    engine::SceneManager::SetBuilder(nullptr);
    engine::HostMessages::Reset();
    engine::HostCalls::SetBackend(nullptr);
    // Clips hold buffers of the sound device: they go before it does, and both before static
    // destruction, where the engine's hook table may already be gone.
    engine::Assets::Clear();
    engine::AudioSystem::Shutdown();
    display_.reset();
    engine::KeyValueStore::CloseInstance();
    settings_.reset();
    game_.reset();
    engine::Trace::Close();
    engine::Log::OpenFile("");
}

bool Application::LocateObject(const std::string& name, engine::Vec2& screenPixel, std::string& error) {
    return ObjectLookup::ScreenPoint(name, screenPixel, error);
}

// As from a real host: a message no handler takes is dropped with the engine's log line, not a
// script error, so scripts can check that stray messages do no harm.
bool Application::SendHostMessage(const std::string& object, const std::string& method, const std::string* arg,
                                  std::string&) {
    engine::HostMessages::Deliver(object, method, arg ? *arg : std::string());
    return true;
}

bool Application::RequestScreenshot(const std::string& file, std::string&) {
    screenshotFile_ = file;
    screenshotError_.clear();
    return true;
}

bool Application::FinishScreenshot(std::string& error) {
    if (screenshotError_.empty()) return true;
    error = screenshotError_;
    return false;
}

bool Application::QueryDialoguePlaying(bool& playing, std::string&) {
    // A scene without a handler has no dialogue to wait for.
    const DialogueHandler* handler = DialogueHandler::Instance();
    playing = handler && !handler->NoDialoguePlaying();
    return true;
}

void Application::RequestQuit() {
    // The loop ends before the next frame: the runner reports the script finished.
    engine::Engine::RequestQuit(0);
}

} // namespace app
