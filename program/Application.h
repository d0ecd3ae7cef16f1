#pragma once
#include <chrono>
#include <exception>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program/Options.h"
#include "harness/ScriptHost.h"

class GameForShell;

namespace app {

class Display;
class Announcer;
class FrameOverlay;
class PlayerSettings;
class ScriptRunner;

// The `buddy` program: sets up the data folder, log, trace and random generator, loads the scene
// and runs frames until the game, the script or --max-seconds ends it.
//
// Exit status: 0 normal end, 1 an error in content or in the script, 2 bad options, 3 a failed
// expectation of the script.
class Application : public ScriptHost {
public:
    Application(Options options, std::ostream& err);
    ~Application() override;

    // Start, the frames until the run is over, Finish.
    int Run();
    // `--check`: checks the content instead of running the game; the summary goes to `out`.
    int Check(std::ostream& out);

    // The steps of Run, for a loop that is not Run's own (the browser's).
    // Gives -1 when the game can start, else the exit status (then only TearDown is left to do).
    int Start();
    // One frame: input, script, engine, picture. Gives the exit status once the run is over.
    std::optional<int> Frame();
    // Ends a started run after its last frame: the trace's `quit`, then TearDown.
    // Ends the run; gives the exit status, which a trace that could not be written turns into 1.
    int Finish(int status);
    void TearDown();
    // Logs an error that escaped a frame; gives the exit status for it.
    static int Failed(const std::exception& e);
    // How long the loop may wait for input after a frame, in seconds: while the game's time
    // stands still and the frame shown is unchanged, until the next thing due on real time (at
    // most a cap); 0 when something may move in the next frame. Always 0 headless, with a
    // fixed step or a script, whose frames are counted.
    double StillSeconds() const;

    // Parses the command line and runs; usage and errors go to out / err.
    static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // ScriptHost
    bool LocateObject(const std::string& name, engine::Vec2& screenPixel, std::string& error) override;
    bool SendHostMessage(const std::string& object, const std::string& method, const std::string* arg,
                         std::string& error) override;
    bool RequestScreenshot(const std::string& file, std::string& error) override;
    bool FinishScreenshot(std::string& error) override;
    bool QueryDialoguePlaying(bool& playing, std::string& error) override;
    void RequestQuit() override;

private:
    // Finds the content folder and reads from it; false (and said why) when there is none.
    bool UseContentFolder();
    void Report(const std::string& error);
    int Loop();

    using Clock = std::chrono::steady_clock;

    Options options_;
    std::ostream& err_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<ScriptRunner> runner_;
    // What the shell knows of the game.
    std::unique_ptr<GameForShell> game_;
    std::unique_ptr<PlayerSettings> settings_;
    std::unique_ptr<Announcer> announcer_;
    std::unique_ptr<FrameOverlay> frame_;
    std::optional<std::string> screenshotFile_;
    std::string screenshotError_;
    Clock::time_point lastFrame_ = Clock::now();
};

} // namespace app
