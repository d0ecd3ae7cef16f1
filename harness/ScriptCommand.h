#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace re2 {
class RE2;
}

namespace app {

// One line of a script, parsed.
struct ScriptCommand {
    enum class Kind {
        Wait, Frames, Pointer, PointerTo, Press, Release, Click, LeaveWindow, EnterWindow,
        Key, KeyDown, KeyUp, Type, Host, Expect, Idle, Screenshot, Quit
    };

    // `expect` field condition: the field's value, as text, fully matches the pattern.
    struct FieldMatch {
        std::string field;
        std::string pattern;
        std::shared_ptr<const re2::RE2> regex;
    };

    static constexpr double kDefaultWithin = 30.0;

    Kind kind = Kind::Quit;
    int line = 0;
    std::string source; // the line as written, comment removed, for messages

    double seconds = 0;      // wait
    int64_t frames = 0;      // frames
    engine::Vec2 point;      // pointer
    std::string name;        // pointer-to/click object, key name, typed text, host object, event, file
    std::string method;      // host
    std::string arg;         // host
    bool hasArg = false;     // host
    std::vector<FieldMatch> fields; // expect
    double within = kDefaultWithin; // expect, idle

    static const char* KindName(Kind kind);
};

} // namespace app
