#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "harness/ScriptCommand.h"
#include "harness/ScriptError.h"

namespace app {

// A parsed `--script` file.
//
// One command a line; blank lines are ignored. A `#` at the start of a word begins a comment that
// runs to the end of the line (inside a word, as in "abc#1", it is an ordinary character).
//
// Words are separated by spaces or tabs. A double quote starts a quoted part of a word that runs to
// the next unescaped double quote; inside it spaces and `#` are ordinary, and \" and \\ stand for
// " and \. The quotes themselves are not part of the word: "Feed Button", text="Oh! Hello" and
// "a b"c are single words.
//
// Arguments that name something (pointer-to, click, key, key-down, key-up, type, screenshot) are
// the rest of the line, so `click Feed Button` and `click "Feed Button"` are the same; the spacing
// between words is kept (quote a name to keep leading or trailing spaces). `host` takes exactly the
// words OBJECT, METHOD and an optional ARG: quote any of them that contains spaces
// (`host "Some Object" Method "two words"`; `""` is an empty argument).
//
// `expect EVENT [FIELD=REGEX ...] [within S]`: every FIELD=REGEX must hold on the same event. The
// field's value is its text as the trace line has it (`time=1\.500000`), strings without quotes
// or escapes; REGEX (RE2 syntax: linear time, no backreferences) must match the whole value, so `id=buddy` does not match
// "buddy_voice_1" (write `id=buddy.*`). `frame` and `time` can be matched too; for a dialogue
// line `event` is the dialogue event's name. `within S` comes last.
class Script {
public:
    // Throws ScriptError naming fileName and the line.
    static Script Parse(std::string_view text, const std::string& fileName);
    // Throws ScriptError when the file cannot be read or parsed, is no regular file or is larger
    // than kMaxBytes.
    static Script Load(const std::string& path);
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

    const std::string& FileName() const { return fileName_; }
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

    // Splits UTF-8 text into code points, one string each; false when the text is not UTF-8.
    static bool SplitCodePoints(std::string_view text, std::vector<std::string>& out);

private:
    std::string fileName_;
    std::vector<ScriptCommand> commands_;
};

} // namespace app
