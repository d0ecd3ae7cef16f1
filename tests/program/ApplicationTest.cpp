/*
 * Runs the whole program inside the test process through its Main, with a command line built for
 * each test, and checks the exit code, both output streams, the trace and the files left behind.
 * Every test starts from a fresh folder holding a one-object Main scene and adds the scenes and
 * scripts it needs. Small components registered here are named in those scenes' JSON, so that a
 * run can provoke an event or trace what reached it. The codes expected are 0 for a finished run,
 * 1 for unusable scripts, content or files, 2 for bad options and 3 for an expectation that was
 * not met.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "support/Posix.h"
#include "program/Application.h"
#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"
#include "engine/host/HostMessages.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole program on an empty data folder in a temporary directory.
class ApplicationTest : public ::testing::Test {
protected:
    fs::path dir;
    std::ostringstream out, err;

    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, so whatever an earlier run left there is removed first.
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("buddy_app_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "content" / "scenes");
        WriteScene("Main", R"({"objects": [{"name": "Feed Button"}]})");
    }

    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before Main reads it.
    void WriteScene(const std::string& name, const std::string& json) {
        std::ofstream(dir / "content" / "scenes" / (name + ".json")) << json;
    }
    // Quietness is a static setting of the log and would otherwise carry over into the next test.
    void TearDown() override {
        engine::Log::SetQuiet(false);
        fs::remove_all(dir);
    }

    // Each call overwrites the same test.script, so run one script before writing the next.
    std::string WriteScript(const std::string& text) {
        fs::path p = dir / "test.script";
        std::ofstream(p) << text;
        return p.string();
    }

    // Output piles up in out and err over several calls in one test; clear them with str("") where
    // a check must see one run alone.
    int Main(std::vector<std::string> args) {
        return app::Application::Main(args, out, err);
    }

    // Sets no limit on the run's length: callers add a script, --max-seconds or a scene that
    // cannot be loaded.
    std::vector<std::string> Headless(std::vector<std::string> more) {
        // The player's own settings.json stays out of the tests.
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--config-dir",
                                         (dir / "config").string(), "--content", (dir / "content").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

TEST_F(ApplicationTest, BadOptionsGiveTwoAndUsageOnStandardError) {
    EXPECT_EQ(Main({"--fixed-dt", "0.5"}), 2);
    EXPECT_NE(err.str().find("buddy: --fixed-dt: 0.5 is outside [0.0001, 1/3]\nusage: buddy"), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
}

// rfind with position 0 can match only at the very start, so it tests a prefix. out is emptied in
// between so that the second check sees the version text alone.
TEST_F(ApplicationTest, HelpAndVersionGoToStandardOutput) {
    EXPECT_EQ(Main({"--help"}), 0);
    EXPECT_EQ(out.str().rfind("usage: buddy", 0), 0u);
    out.str("");
    EXPECT_EQ(Main({"--version"}), 0);
    EXPECT_EQ(out.str().rfind("buddy ", 0), 0u);
    EXPECT_TRUE(err.str().empty());
}

TEST_F(ApplicationTest, ScriptErrorGivesOneBeforeAnythingIsWritten) {
    std::string script = WriteScript("wait 1\nclick\n");
    EXPECT_EQ(Main(Headless({"--script", script})), 1);
    EXPECT_NE(err.str().find(script + ":2: missing argument"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "data"));
    EXPECT_EQ(Main(Headless({"--script", (dir / "missing.script").string()})), 1);
}

// The scene event is traced at frame 0 and time 0, so an expect with "within 0" can still meet it.
// The wait then takes 20 steps of 0.1; the tolerance absorbs the rounding of their sum.
TEST_F(ApplicationTest, ScriptRunsToItsEndOnGameTime) {
    std::string trace = (dir / "trace.jsonl").string();
    std::string script = WriteScript("expect scene name=Main within 0\nwait 2\n");
    EXPECT_EQ(Main(Headless({"--script", script, "--trace", trace, "--fixed-dt", "0.1"})), 0) << err.str();
    EXPECT_NEAR(engine::Time::GameTime(), 2.0, 1e-9);
    std::ifstream in(trace);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, R"({"frame":0,"time":0.000000,"event":"scene","name":"Main"})");
    EXPECT_TRUE(fs::exists(dir / "data" / "buddy.log"));
}

TEST_F(ApplicationTest, FailedExpectGivesThree) {
    std::string script = WriteScript("# waits for what never comes\nexpect startup within 0.5\n");
    EXPECT_EQ(Main(Headless({"--script", script})), 3);
    EXPECT_NE(err.str().find(script + ":2: expect startup within 0.5: no matching 'startup' event"), std::string::npos)
        << err.str();
}

// The step may be written as a fraction. Six steps of 1/4 make exactly 1.5, so the run has to stop
// on the limit and not a frame past it.
TEST_F(ApplicationTest, MaxSecondsEndsTheRun) {
    EXPECT_EQ(Main(Headless({"--max-seconds", "1.5", "--fixed-dt", "1/4"})), 0) << err.str();
    EXPECT_NEAR(engine::Time::GameTime(), 1.5, 1e-9);
}

// The data folder's parent is a regular file, so the folder cannot be created, even by a user who
// may write anywhere.
TEST_F(ApplicationTest, UnusableDataFolderGivesOne) {
    std::ofstream(dir / "file") << "x";
    EXPECT_EQ(Main({"--headless", "--data-dir", (dir / "file" / "data").string(), "--max-seconds", "1"}), 1);
}

} // namespace

namespace {

TEST_F(ApplicationTest, ScreenshotSavesThePictureAsPng) {
    std::string shot = (dir / "shot.png").string();
    std::string script = WriteScript("frames 2\nscreenshot " + shot + "\n");
    EXPECT_EQ(Main(Headless({"--window", "320x180", "--script", script})), 0) << err.str();
    std::ifstream in(shot, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    // A PNG holds its width at byte 16 and its height at byte 20, high byte first, hence the check
    // for more than 24 bytes. A width of 320 is stored as 0, 0, 1, 64: 1 << 8 | 64.
    auto be32 = [&](size_t at) { return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; };
    EXPECT_EQ(be32(16), 320);
    EXPECT_EQ(be32(20), 180);

    // The parent folders do not exist, so the script parses but its first command fails while
    // running, which also gives 1.
    std::string bad = WriteScript("screenshot " + (dir / "no" / "such" / "folder.png").string() + "\n");
    EXPECT_EQ(Main(Headless({"--script", bad})), 1);
    EXPECT_NE(err.str().find(bad + ":1: screenshot"), std::string::npos) << err.str();
}

} // namespace

// Asks the game to quit on its third frame, as the quit button does; counts the quit calls.
class QuitsOnThirdFrame : public engine::Component {
public:
    // Static, because the test reads it after Main has returned and holds no pointer to the
    // component. The test resets it before the run.
    static inline int quitCalls = 0;
    QuitsOnThirdFrame() { SetTicks(engine::Tick::Update); }
    void Update() override {
        // Equality, not >=, so the request is made once even if more frames were to follow.
        if (++frames == 3) engine::Engine::RequestQuit(0);
    }
    void OnApplicationQuit() override { ++quitCalls; }
    int frames = 0;
};

// Makes the class available to scene files under its own name as "type". It has no fields to fill,
// so t is marked as used.
BUDDY_REGISTER_COMPONENT(QuitsOnThirdFrame, t) { (void)t; }

// Answers the host's video message by tracing what it got.
class VideoListener : public engine::Component {
public:
    // A host line finds this handler by the name of the component's object and the method name
    // given here, and its argument arrives as arg.
    void Awake() override {
        engine::HostMessages::Register(this, "Video_CallBack", [](const std::string& arg) {
            engine::Trace::Emit("video", {{"arg", arg}});
        });
    }
};

BUDDY_REGISTER_COMPONENT(VideoListener, t) { (void)t; }

// Traces where the pointer went down.
class PointerProbe : public engine::Component {
public:
    PointerProbe() { SetTicks(engine::Tick::Update); }
    void Update() override {
        // Frames without a press leave no event, so an expected touch can come only from the
        // script's click.
        if (!engine::Input::PointerDown()) return;
        engine::Vec2 p = engine::Input::PointerPosition();
        engine::Trace::Emit("touch", {{"x", double(p.x)}, {"y", double(p.y)}});
    }
};

BUDDY_REGISTER_COMPONENT(PointerProbe, t) { (void)t; }

// Loads the named scene on its second frame, as the rebirth does with its own scene.
class LoadsSceneLater : public engine::Component {
public:
    std::string scene;
    LoadsSceneLater() { SetTicks(engine::Tick::Update); }
    void Update() override {
        // Waiting for the second frame puts the load in the middle of play, after the starting
        // scene has loaded and run.
        if (++frames == 2) engine::SceneManager::LoadScene(scene);
    }
    int frames = 0;
};

// Fills the member from the "scene" key of the component's JSON, so each scene file picks its own
// target.
BUDDY_REGISTER_COMPONENT(LoadsSceneLater, t) { t.Field("scene", &LoadsSceneLater::scene); }

namespace {

TEST_F(ApplicationTest, TheGameAskingToQuitEndsTheRunAndIsTraced) {
    QuitsOnThirdFrame::quitCalls = 0;
    WriteScene("Quitting", R"({"objects": [{"name": "Quit Button", "components": [{"type": "QuitsOnThirdFrame"}]}]})");
    std::string trace = (dir / "trace.jsonl").string();
    EXPECT_EQ(Main(Headless({"--scene", "Quitting", "--trace", trace, "--max-seconds", "10"})), 0) << err.str();
    EXPECT_EQ(QuitsOnThirdFrame::quitCalls, 1);
    EXPECT_EQ(engine::Time::FrameCount(), 3u);
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(last, R"({"frame":3,"time":0.050000,"event":"quit"})");
}

// The load fails before any scene event, so the error is the first line of the trace. The scene's
// JSON is a single line, hence position 1 after the file name. A missing scene and a missing
// content folder end with the same code.
TEST_F(ApplicationTest, ContentErrorsGiveOneAndNameTheFile) {
    WriteScene("Broken", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchComponent"}]}]})");
    std::string trace = (dir / "trace.jsonl").string();
    EXPECT_EQ(Main(Headless({"--trace", trace, "--scene", "Broken"})), 1);
    std::ifstream in(trace);
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find(R"("event":"error","text":")"), std::string::npos) << line;
    EXPECT_NE(line.find("Broken.json:1:"), std::string::npos) << line;
    EXPECT_NE(line.find("NoSuchComponent"), std::string::npos) << line;

    EXPECT_EQ(Main(Headless({"--scene", "Missing"})), 1);
    EXPECT_EQ(Main({"--headless", "--data-dir", (dir / "data").string(), "--content", (dir / "nowhere").string()}), 1);
}

// Start loads normally and asks for Bad on its second frame; there, position is a string instead
// of numbers. Other events may come before the error, so the whole trace is searched. Reaching the
// time limit would give 0, so the 1 comes from the failed load.
TEST_F(ApplicationTest, ABadSceneLoadedDuringPlayGivesOne) {
    WriteScene("Start", R"({"objects": [{"name": "Loader", "components": [{"type": "LoadsSceneLater", "scene": "Bad"}]}]})");
    WriteScene("Bad", R"({"objects": [{"name": "A", "position": "here"}]})");
    std::string trace = (dir / "trace.jsonl").string();
    EXPECT_EQ(Main(Headless({"--scene", "Start", "--trace", trace, "--max-seconds", "5"})), 1);
    std::ifstream in(trace);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(R"("event":"error","text":")"), std::string::npos) << text;
    EXPECT_NE(text.find("Bad.json:1:"), std::string::npos) << text;
}

// Quotes keep a name or argument with spaces in one piece. "within 0" demands the answer without
// game time passing. A message to an object that does not exist is logged as dropped and does not
// fail the run.
TEST_F(ApplicationTest, HostLinesReachTheObjectsHandlers) {
    WriteScene("Host", R"({"objects": [{"name": "AD Manager", "components": [{"type": "VideoListener"}]}]})");
    std::string script = WriteScript("host \"AD Manager\" Video_CallBack \"done well\"\n"
                                     "expect video arg=\"done well\" within 0\n"
                                     "host Nobody Video_CallBack\n"
                                     "expect log text=.*dropped.* within 0\n");
    EXPECT_EQ(Main(Headless({"--scene", "Host", "--script", script})), 0) << err.str();
}

TEST_F(ApplicationTest, ClickGoesWhereTheObjectIsDrawn) {
    // 540 rows over 2 x 2.7 units: 100 screen pixels a unit, the camera at the window's centre.
    WriteScene("Room", R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 2.7}]},
        {"name": "Panel", "position": [1, 0], "children": [
            {"name": "Feed Button", "position": [0, -0.5], "components": [{"type": "PointerProbe"}]}]},
        {"name": "Hidden Button", "active": false}]})");
    // Panel at (1, 0) plus the button's (0, -0.5) puts it at (1, -0.5) in the world. From the
    // window's centre (480, 270) that is 100 pixels right and 50 down, and y counts from the
    // bottom: (580, 220).
    std::string script = WriteScript("click Feed Button\nexpect touch x=580 y=220 within 0\n");
    EXPECT_EQ(Main(Headless({"--scene", "Room", "--script", script})), 0) << err.str();

    std::string hidden = WriteScript("click Hidden Button\n");
    EXPECT_EQ(Main(Headless({"--scene", "Room", "--script", hidden})), 1);
    EXPECT_NE(err.str().find(hidden + ":1: click Hidden Button: 'Hidden Button': object not drawn (it is inactive)"),
              std::string::npos)
        << err.str();
    std::string missing = WriteScript("pointer-to Play Button\n");
    EXPECT_EQ(Main(Headless({"--scene", "Room", "--script", missing})), 1);
    EXPECT_NE(err.str().find("'Play Button': object not found"), std::string::npos) << err.str();
    // Without --scene the run uses the Main scene from SetUp, which has a Feed Button but no
    // camera.
    std::string uncamera = WriteScript("pointer-to Feed Button\n");
    EXPECT_EQ(Main(Headless({"--script", uncamera})), 1);
    EXPECT_NE(err.str().find("'Feed Button': object not drawn (no camera shows it)"), std::string::npos) << err.str();
}

} // namespace

namespace {

// What a player's tool or a mistaken path can hand the game: none of it may hang it, crash it, or
// pass for a run that did what was asked.
TEST_F(ApplicationTest, ScriptsThatAreNoRegularFileOrTooLargeGiveOne) {
    BUDDY_POSIX_ONLY("a FIFO as the script");
    fs::create_directories(dir / "folder.script");
    const fs::path fifo = dir / "fifo.script";
    // Opening a pipe that has no writer blocks, and /dev/zero never ends. The program therefore
    // has to look at the kind of file before reading it, or this test would hang instead of
    // failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = dir / "huge.script";
    std::ofstream(huge) << "wait 1\n";
    // One byte over the 16777216 that the message names, the smallest size that must be refused.
    fs::resize_file(huge, 16 * 1024 * 1024 + 1); // sparse: costs no disk
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/zero", "is a device, not a regular file"},
        {(dir / "folder.script").string(), "is a folder, not a file"},
        {fifo.string(), "is a pipe, not a regular file"},
        {huge.string(), "is larger than 16777216 bytes"},
    };
    for (const auto& [path, why] : cases) {
        // Cleared so that each case is matched against its own message and not one left by the
        // case before.
        err.str("");
        EXPECT_EQ(Main(Headless({"--script", path})), 1) << path;
        EXPECT_NE(err.str().find("buddy: " + path + ": cannot read the script: " + why), std::string::npos) << err.str();
    }
}

// The same kind of file is treated in two ways: a scene is needed, so a pipe in its place ends the
// run with 1, while host settings are optional, so there the pipe is noted in the trace and the
// run goes on to 0. The data folder is made beforehand to have the pipe waiting in it.
TEST_F(ApplicationTest, AFifoAsSceneGivesOneAndAFifoAsHostSettingsIsSkipped) {
    BUDDY_POSIX_ONLY("FIFOs as content");
    const fs::path scene = dir / "content" / "scenes" / "Pipe.json";
    ASSERT_EQ(::mkfifo(scene.c_str(), 0600), 0);
    std::string trace = (dir / "trace.jsonl").string();
    EXPECT_EQ(Main(Headless({"--scene", "Pipe", "--trace", trace})), 1);
    std::ifstream in(trace);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Pipe.json: is a pipe, not a regular file"), std::string::npos) << text;

    fs::create_directories(dir / "data");
    const fs::path settings = dir / "data" / "host.json";
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    EXPECT_EQ(Main(Headless({"--trace", trace, "--max-seconds", "0.1"})), 0) << err.str();
    std::ifstream again(trace);
    text.assign((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("host.json: is a pipe, not a regular file (host settings ignored)"), std::string::npos) << text;
}

// A device is no file to trace into: the run ends before it starts, saying why.
TEST_F(ApplicationTest, ATraceThatCannotBeWrittenFailsTheRun) {
    // Has to exist before Main runs to catch its log lines. The failure is checked in both places:
    // the reason in the log, the summary on standard error.
    LogCapture log;
    EXPECT_EQ(Main(Headless({"--trace", "/dev/full", "--max-seconds", "0.1"})), 1);
    EXPECT_NE(err.str().find("cannot write the trace to /dev/full"), std::string::npos) << err.str();
    EXPECT_TRUE(log.AnyErrorContains("trace: cannot write /dev/full: is a device, not a regular file"));
}

} // namespace
