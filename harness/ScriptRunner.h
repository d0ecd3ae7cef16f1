#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "harness/Script.h"
#include "harness/ScriptHost.h"

namespace app {

// Plays a script frame by frame. Call BeforeFrame() once a frame, after engine::Input::BeginFrame
// and before the engine runs the frame: it feeds that frame's input and checks expectations.
//
// Timing: every input step takes a frame of its own (pointer, pointer-to, press, release,
// leave-window, enter-window, key-down, key-up); `key` is down in one frame and up in the next;
// `click` is pointer-to, press, release in three frames; `type` feeds one code point a frame.
// `wait S` ends in the first frame at which S seconds of game time have passed since it began;
// `frames N` lets N frames run. `screenshot` saves the picture of the frame in which it runs
// (the host draws it) and the next command follows in the frame after. `host` acts at once and
// takes no frame.
//
// What an `expect` sees: every trace event from the moment the previous command began to act, so
// nothing it caused is missed: from the first frame of an input command (a click's pointer frame,
// a key's down frame), from just before a host message is delivered, from just after the event
// the previous expect matched (even within the same frame), and from the end of a wait, frames or
// idle. The first command sees everything since the runner was created. An expect then waits up
// to `within` seconds of game time from when it begins.
class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed, Error };

    ScriptRunner(Script script, ScriptHost& host);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void BeforeFrame();

    Status CurrentStatus() const { return status_; }
    // 0 while running or finished, 3 after a failed expect or idle, 1 after a script error.
    int ExitStatus() const;
    // Why the script failed or stopped with an error, "FILE:LINE: ...".
    const std::string& Message() const { return message_; }
    // The line of the command being run (0 when done).
    int CurrentLine() const;

private:
    struct Event {
        uint64_t seq;
        std::string name;
        std::string json;
    };

    // Outcome of one step of the current command.
    struct Step {
        bool takesFrame = false;
        bool done = false;
    };

    void OnTrace(std::string_view event, const std::string& jsonLine);
    void Begin(const ScriptCommand& cmd);
    Step Run(const ScriptCommand& cmd);
    Step RunExpect(const ScriptCommand& cmd);
    bool Matches(const ScriptCommand& cmd, const Event& e) const;
    void Fail(const ScriptCommand& cmd, const std::string& why);
    void Stop(const ScriptCommand& cmd, const std::string& why);
    bool TimeIsUp(double within) const;

    Script script_;
    ScriptHost& host_;
    int listener_ = 0;
    Status status_ = Status::Running;
    std::string message_;

    size_t index_ = 0;
    bool begun_ = false;
    int step_ = 0;
    double startTime_ = 0;
    double heldFor_ = 0; // seconds of frames the command has waited with game time standing still
    int64_t framesLeft_ = 0;
    std::vector<std::string> chars_;

    std::deque<Event> events_; // seq ascending, starting at events_.front().seq
    uint64_t nextSeq_ = 0;
    uint64_t nextWatch_ = 0; // where the next command's watch begins
    uint64_t scanFrom_ = 0;  // the running expect has looked at everything before this
    uint64_t commandStartSeq_ = 0;
    std::string lastSameName_;
};

} // namespace app
