/*
 * Plays a parsed script against the running game, one BeforeFrame call ahead of each frame. A
 * command is set up once by Begin and then stepped by Run, which feeds input or calls the host and
 * says whether the frame must now run and whether the command is finished. Meanwhile a trace
 * listener queues events under rising sequence numbers, and RunExpect searches that queue.
 * nextWatch_ carries over from one command to the next the first event that a following expect may
 * match. The run ends when the commands run out, at `quit`, or through Fail or Stop, which leave a
 * message.
 */
#include "harness/ScriptRunner.h"

#include <cstdio>

#include <nlohmann/json.hpp>
#include <re2/re2.h>

#include "engine/diag/Trace.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// Game time is summed in doubles; a wait of 1 s at 1/60 s a frame must not need a 61st frame.
constexpr double kTimeSlack = 1e-9;

// Commands that only let time pass: what happened while they waited is not their doing.
bool IsWaiting(Kind kind) { return kind == Kind::Wait || kind == Kind::Frames || kind == Kind::Idle; }

// %g drops trailing zeros, so 30.0 reads "30" and 1.5 reads "1.5" in messages.
std::string FormatSeconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// The top-level fields of a trace line, each as the text it has in the line (strings without
// quotes or escapes). The trace names each key once; should a line repeat one, the last counts.
class FieldCollector : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<std::pair<std::string, std::string>> fields;

    bool null() override { return Value("null"); }
    bool boolean(bool v) override { return Value(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return Value(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Value(std::to_string(v)); }
    // Takes the number's source text, since converting the double back could lose digits a pattern
    // asks for, as in 1.500000.
    bool number_float(number_float_t, const string_t& text) override { return Value(text); }
    bool string(string_t& v) override { return Value(v); }
    bool binary(binary_t&) override { return Value(""); }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // Depth 1 is inside the outermost object; a deeper key must not replace the name of the
        // field being read.
        if (depth_ == 1) key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    const std::string* Find(const std::string& name) const {
        for (auto it = fields.rbegin(); it != fields.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }

private:
    // Nested values are not matchable; the trace writes none.
    bool Value(std::string text) {
        // A field that holds an object or array gets no entry, so a condition on it fails as if
        // the field were absent.
        if (depth_ == 1) fields.emplace_back(key_, std::move(text));
        return true;
    }
    bool Open() {
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    std::string key_;
};

} // namespace

ScriptRunner::ScriptRunner(Script script, ScriptHost& host) : script_(std::move(script)), host_(host) {
    // The listener captures `this`, so the runner has to stay at one address until its destructor
    // removes the listener.
    listener_ = engine::Trace::AddListener(
        [this](std::string_view event, const std::string& line) { OnTrace(event, line); });
}

ScriptRunner::~ScriptRunner() { engine::Trace::RemoveListener(listener_); }

// 3 means that an expect or idle was not met in time, 1 that a command could not be carried out; a
// script still running gives 0 as well.
int ScriptRunner::ExitStatus() const {
    switch (status_) {
    case Status::Failed: return 3;
    case Status::Error: return 1;
    default: return 0;
    }
}

int ScriptRunner::CurrentLine() const {
    return index_ < script_.Commands().size() ? script_.Commands()[index_].line : 0;
}

void ScriptRunner::OnTrace(std::string_view event, const std::string& jsonLine) {
    if (status_ != Status::Running) return;
    events_.push_back(Event{nextSeq_++, std::string(event), jsonLine});
}

void ScriptRunner::BeforeFrame() {
    const auto& commands = script_.Commands();
    // Game time stands still under the pause menu; a deadline counts those frames all the same,
    // so that an expect that is never met there fails instead of waiting for ever.
    if (begun_ && engine::Time::TimeScale() == 0) heldFor_ += engine::Time::UnscaledDeltaTime();
    while (status_ == Status::Running) {
        if (index_ >= commands.size()) {
            status_ = Status::Finished;
            break;
        }
        const ScriptCommand& cmd = commands[index_];
        if (!begun_) {
            Begin(cmd);
            begun_ = true;
        }
        // Taken before the step so that events from the frame or call it sets off have this number
        // or a higher one.
        uint64_t stepSeq = nextSeq_;
        Step step = Run(cmd);
        // Failing, stopping and quitting return an empty Step, so the status has to be checked
        // first. index_ stays put, and CurrentLine still names the command concerned.
        if (status_ != Status::Running) break;
        if (step.done) {
            // An expect has set nextWatch_ past its match already.
            if (IsWaiting(cmd.kind)) nextWatch_ = stepSeq;
            else if (cmd.kind != Kind::Expect) nextWatch_ = commandStartSeq_;
            ++index_;
            begun_ = false;
        }
        // A command that is done without needing a frame lets the next one start in the same call.
        if (step.takesFrame) break;
    }
    // Drop what no expect can match any more.
    uint64_t keepFrom = nextWatch_;
    // A command still under way decides what is kept: an expect needs what it has not scanned, a
    // wait nothing so far, and another command everything since it began, as that becomes the next
    // watch point. Numbers rise along the queue, so trimming its front is enough.
    if (status_ == Status::Running && begun_) {
        Kind kind = commands[index_].kind;
        keepFrom = kind == Kind::Expect ? scanFrom_ : IsWaiting(kind) ? nextSeq_ : commandStartSeq_;
    }
    while (!events_.empty() && events_.front().seq < keepFrom) events_.pop_front();
}

void ScriptRunner::Begin(const ScriptCommand& cmd) {
    step_ = 0;
    startTime_ = engine::Time::GameTime();
    heldFor_ = 0;
    framesLeft_ = cmd.frames;
    scanFrom_ = nextWatch_;
    // Events traced from here on count as this command's doing, so an expect after a click also
    // sees what happened while the click was still under way.
    commandStartSeq_ = nextSeq_;
    lastSameName_.clear();
    if (cmd.kind == Kind::Type) Script::SplitCodePoints(cmd.name, chars_);
}

bool ScriptRunner::TimeIsUp(double within) const {
    // `wait` uses this too, so held frames count for it as for a deadline: 2 s of game time and 3
    // s held make up 5 s.
    return engine::Time::GameTime() - startTime_ + heldFor_ >= within - kTimeSlack;
}

ScriptRunner::Step ScriptRunner::Run(const ScriptCommand& cmd) {
    using engine::Input;
    const Step frameAndDone{true, true};
    const Step frameOnly{true, false};
    const Step doneNow{false, true};
    std::string error;
    switch (cmd.kind) {
    case Kind::Wait:
        return TimeIsUp(cmd.seconds) ? doneNow : frameOnly;
    case Kind::Frames:
        // Needed for `frames 0`: the decrement below would go to -1 and miss its end at 0.
        if (framesLeft_ == 0) return doneNow;
        return --framesLeft_ == 0 ? frameAndDone : frameOnly;
    case Kind::Pointer:
        Input::FeedPointerPosition(cmd.point);
        return frameAndDone;
    case Kind::PointerTo:
    case Kind::Click:
        // A click takes three frames: step 0 moves the pointer, step 1 presses and step 2
        // releases. The object is located once, so the press lands where it was then, even if it
        // has moved.
        if (step_ == 0) {
            engine::Vec2 at;
            if (!host_.LocateObject(cmd.name, at, error)) {
                Stop(cmd, "'" + cmd.name + "': " + error);
                return {};
            }
            Input::FeedPointerPosition(at);
            if (cmd.kind == Kind::PointerTo) return frameAndDone;
        } else {
            Input::FeedPointerButton(step_ == 1);
        }
        return ++step_ == 3 ? frameAndDone : frameOnly;
    case Kind::Press:
    case Kind::Release:
        Input::FeedPointerButton(cmd.kind == Kind::Press);
        return frameAndDone;
    case Kind::LeaveWindow:
    case Kind::EnterWindow:
        Input::FeedPointerInWindow(cmd.kind == Kind::EnterWindow);
        return frameAndDone;
    case Kind::Key:
        // Down on the first frame and up on the second, so the game sees the key held for a frame.
        Input::FeedKey(cmd.name, step_ == 0);
        return ++step_ == 2 ? frameAndDone : frameOnly;
    case Kind::KeyDown:
    case Kind::KeyUp:
        Input::FeedKey(cmd.name, cmd.kind == Kind::KeyDown);
        return frameAndDone;
    case Kind::Type:
        if (chars_.empty()) return doneNow;
        // One code point a frame, from the pieces Begin split.
        Input::FeedText(chars_[static_cast<size_t>(step_)]);
        return static_cast<size_t>(++step_) == chars_.size() ? frameAndDone : frameOnly;
    case Kind::Host:
        if (!host_.SendHostMessage(cmd.name, cmd.method, cmd.hasArg ? &cmd.arg : nullptr, error)) {
            Stop(cmd, error);
            return {};
        }
        return doneNow;
    case Kind::Expect:
        return RunExpect(cmd);
    case Kind::Idle: {
        bool playing = false;
        if (!host_.QueryDialoguePlaying(playing, error)) {
            Stop(cmd, error);
            return {};
        }
        // Asked before the deadline is checked, so a dialogue that ends just in time passes.
        if (!playing) return doneNow;
        if (TimeIsUp(cmd.within)) {
            Fail(cmd, "dialogue still playing after " + FormatSeconds(cmd.within) + " s");
            return {};
        }
        return frameOnly;
    }
    case Kind::Screenshot:
        // The first step asks for the picture and lets the frame run; the second, before the next
        // frame, collects the outcome. step_ is already raised when the return below tests it.
        if (step_++ == 0 ? !host_.RequestScreenshot(cmd.name, error) : !host_.FinishScreenshot(error)) {
            Stop(cmd, error);
            return {};
        }
        return step_ == 1 ? frameOnly : doneNow;
    case Kind::Quit:
        host_.RequestQuit();
        status_ = Status::Finished;
        return {};
    }
    return doneNow;
}

ScriptRunner::Step ScriptRunner::RunExpect(const ScriptCommand& cmd) {
    for (const Event& e : events_) {
        if (e.seq < scanFrom_) continue;
        if (e.name != cmd.name) continue;
        if (Matches(cmd, e)) {
            // Only the matched event and those before it are used up. After a match at 7 the next
            // expect starts at 8, so two expects in a row need two events, in that order.
            nextWatch_ = e.seq + 1;
            return {false, true};
        }
        lastSameName_ = e.json;
    }
    // What was searched without a match is not searched again next frame. The queue is read before
    // the time is checked, so `within 0` can still match an event already queued.
    scanFrom_ = nextSeq_;
    if (TimeIsUp(cmd.within)) {
        std::string why = "no matching '" + cmd.name + "' event within " + FormatSeconds(cmd.within) + " s";
        // lastSameName_ outlives the queue's trimming, so the message can show a near miss from
        // many frames back.
        if (!lastSameName_.empty()) why += "; the last '" + cmd.name + "' event was " + lastSameName_;
        Fail(cmd, why);
        return {};
    }
    return {true, false};
}

bool ScriptRunner::Matches(const ScriptCommand& cmd, const Event& e) const {
    if (cmd.fields.empty()) return true;
    FieldCollector line;
    // A line that is not JSON cannot satisfy a field condition.
    if (!nlohmann::json::sax_parse(e.json, &line)) return false;
    for (const auto& m : cmd.fields) {
        const std::string* value = line.Find(m.field);
        // A missing field fails the condition even if its pattern would match empty text.
        if (!value || !re2::RE2::FullMatch(*value, *m.regex)) return false;
    }
    return true;
}

void ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& why) {
    status_ = Status::Failed;
    message_ = ScriptError::Format(script_.FileName(), cmd.line, cmd.source + ": " + why);
}

void ScriptRunner::Stop(const ScriptCommand& cmd, const std::string& why) {
    status_ = Status::Error;
    message_ = ScriptError::Format(script_.FileName(), cmd.line, cmd.source + ": " + why);
}

} // namespace app
