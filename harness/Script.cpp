/*
 * Turns script text into a list of ScriptCommand values, or throws a ScriptError that names the
 * file and line. Load reads the file and hands its text to Parse, which goes line by line:
 * SplitWords cuts a line into words, ParseLine looks the first one up in the Commands table, and
 * the parse function found there checks the arguments and fills in the command. The helpers throw
 * LineError, which knows no position; Parse adds it. Numbers, key names, patterns and typed text
 * are checked at this stage, so a bad line is reported before the first command runs.
 */
#include "harness/Script.h"

#include <charconv>
#include <cmath>
#include <map>

#include <re2/re2.h>

#include "engine/content/RegularFile.h"
#include "engine/input/KeyNames.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// `value` has quotes and escapes resolved, so its length can differ from end - start: "a b" in
// quotes has a value of 3 characters and an extent of 5.
struct Word {
    std::string value;
    size_t start = 0, end = 0; // raw extent in the line
};

// Problems inside one line; the caller adds file and line.
struct LineError {
    std::string problem;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a line into words; stops at a comment. Also gives the line without its comment.
std::vector<Word> SplitWords(const std::string& line, std::string& withoutComment) {
    std::vector<Word> words;
    size_t i = 0, n = line.size();
    withoutComment = line;
    while (true) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i >= n) break;
        // Tested only where a word starts; the loop below takes a later `#` as part of the word.
        if (line[i] == '#') {
            withoutComment = line.substr(0, i);
            break;
        }
        Word w;
        w.start = i;
        // A word ends at a blank outside quotes, so quoted and bare parts that touch are joined:
        // a"b c"d gives the one word ab cd.
        while (i < n && !IsBlank(line[i])) {
            if (line[i] != '"') {
                w.value += line[i++];
                continue;
            }
            size_t open = i++;
            bool closed = false;
            while (i < n) {
                char c = line[i];
                if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    w.value += line[i + 1];
                    i += 2;
                } else if (c == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    w.value += c;
                    ++i;
                }
            }
            if (!closed)
                throw LineError{"unterminated quote starting at column " + std::to_string(open + 1)};
        }
        w.end = i;
        // A bare "" is pushed as a word with an empty value; the commands that need a name test
        // for that themselves.
        words.push_back(std::move(w));
    }
    while (!withoutComment.empty() && IsBlank(withoutComment.back())) withoutComment.pop_back();
    while (!withoutComment.empty() && IsBlank(withoutComment.front())) withoutComment.erase(0, 1);
    return words;
}

// Words from index `from` to the end, joined with the spacing they had in the line.
std::string RestOfLine(const std::string& line, const std::vector<Word>& words, size_t from) {
    // The gaps are cut from the line by the words' raw extents, so `line` must be the very string
    // SplitWords was given. Comment text never gets in, because no word covers it.
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) out += line.substr(words[i - 1].end, words[i].start - words[i - 1].end);
        out += words[i].value;
    }
    return out;
}

double Number(const std::string& text, const std::string& what) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so `ptr != end` is what refuses
    // "1.5s". It also reads "inf" and "nan", which the last test turns away.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v))
        throw LineError{what + ": '" + text + "' is not a number"};
    return v;
}

double Seconds(const std::string& text, const std::string& what) {
    double v = Number(text, what);
    if (v < 0) throw LineError{what + ": " + text + " seconds is negative"};
    return v;
}

int64_t Count(const std::string& text, const std::string& what) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // "2.5" is refused because reading stops at the point, and a number too big for int64_t
    // because `ec` is set.
    if (text.empty() || ec != std::errc() || ptr != end || v < 0)
        throw LineError{what + ": '" + text + "' is not a whole number of 0 or more"};
    return v;
}

// RE2 matches in time linear in the text and in bounded memory, so no pattern can hang or crash
// the runner; a pattern it cannot take is the script's fault.
std::shared_ptr<const re2::RE2> CompilePattern(const std::string& field, const std::string& pattern) {
    constexpr size_t kMaxPattern = 4096;
    if (pattern.size() > kMaxPattern)
        throw LineError{"expect: the pattern for " + field + " is longer than " + std::to_string(kMaxPattern) + " bytes"};
    re2::RE2::Options options;
    // The problem is reported through the LineError below, so RE2 need not log it as well.
    options.set_log_errors(false);
    auto regex = std::make_shared<const re2::RE2>(pattern, options);
    if (!regex->ok())
        throw LineError{"expect: bad pattern for " + field + ": '" + pattern + "' (" + regex->error() + ")"};
    return regex;
}

void ExpectArgs(const std::vector<Word>& words, size_t min, size_t max, const std::string& usage) {
    // The verb is not counted. There must be at least one word, which Parse ensures by skipping
    // lines that have none.
    size_t args = words.size() - 1;
    if (args < min) throw LineError{"missing argument: " + usage};
    if (args > max) throw LineError{"too many arguments: " + usage};
}

// Reads an optional trailing "within S"; gives the number of words before it.
size_t ParseWithin(const std::vector<Word>& words, size_t from, ScriptCommand& cmd, const std::string& usage) {
    size_t n = words.size();
    for (size_t i = from; i < n; ++i) {
        if (words[i].value != "within") continue;
        // Exactly one word must follow. In `expect E a=b within 5` there are 5 words and "within"
        // is word 3, so 3 + 2 == 5 holds and 3 is returned: words 0 to 2 belong to the command.
        if (i + 2 != n) throw LineError{"'within S' must come last: " + usage};
        cmd.within = Seconds(words[i + 1].value, "within");
        return i;
    }
    return n;
}

// One line being read: its words and the command they make.
struct LineParse {
    // Holds references only, so it must not outlive the ParseLine call that makes it.
    const std::string& line;
    const std::vector<Word>& words;
    ScriptCommand& cmd;

    const std::string& Verb() const { return words[0].value; }
    // The words after the verb as written, for arguments that name something.
    std::string RestOfLine(const std::string& what) const {
        if (words.size() < 2) throw LineError{"missing argument: " + Verb() + " " + what};
        std::string rest = app::RestOfLine(line, words, 1);
        // Reached when the words are there but quoted empty, as in `click ""`.
        if (rest.empty()) throw LineError{Verb() + ": " + what + " is empty"};
        return rest;
    }
};

void ParseWait(LineParse& p) {
    ExpectArgs(p.words, 1, 1, "wait SECONDS");
    p.cmd.seconds = Seconds(p.words[1].value, "wait");
}

void ParseFrames(LineParse& p) {
    ExpectArgs(p.words, 1, 1, "frames N");
    p.cmd.frames = Count(p.words[1].value, "frames");
}

void ParsePointer(LineParse& p) {
    ExpectArgs(p.words, 2, 2, "pointer X Y");
    p.cmd.point = engine::Vec2(static_cast<float>(Number(p.words[1].value, "pointer X")),
                               static_cast<float>(Number(p.words[2].value, "pointer Y")));
}

void ParseObject(LineParse& p) { p.cmd.name = p.RestOfLine("OBJECT"); }

void ParseKey(LineParse& p) {
    p.cmd.name = p.RestOfLine("KEY");
    if (!engine::KeyNames::IsKnown(p.cmd.name)) throw LineError{"unknown key name '" + p.cmd.name + "'"};
}

void ParseType(LineParse& p) {
    p.cmd.name = p.RestOfLine("TEXT");
    std::vector<std::string> chars;
    // The pieces are thrown away here; the runner splits the text again when the command begins
    // and does not look at the result, relying on this check.
    if (!Script::SplitCodePoints(p.cmd.name, chars)) throw LineError{"type: the text is not valid UTF-8"};
}

void ParseScreenshot(LineParse& p) { p.cmd.name = p.RestOfLine("FILE"); }

void ParseHost(LineParse& p) {
    ExpectArgs(p.words, 2, 3, "host OBJECT METHOD [ARG] (quote words that contain spaces)");
    p.cmd.name = p.words[1].value;
    p.cmd.method = p.words[2].value;
    if (p.cmd.name.empty() || p.cmd.method.empty()) throw LineError{"host: OBJECT and METHOD must not be empty"};
    // Counts words instead of testing for text, so that a quoted empty ARG is still an argument
    // and differs from none at all.
    p.cmd.hasArg = p.words.size() == 4;
    if (p.cmd.hasArg) p.cmd.arg = p.words[3].value;
}

void ParseExpect(LineParse& p) {
    const std::string usage = "expect EVENT [FIELD=REGEX ...] [within S]";
    // The search starts after the event name, so an event may itself be called "within". A lone
    // `expect` gives 1, which the next line catches.
    size_t end = ParseWithin(p.words, 2, p.cmd, usage);
    if (end < 2) throw LineError{"missing argument: " + usage};
    p.cmd.name = p.words[1].value;
    if (p.cmd.name.empty()) throw LineError{"expect: the event name is empty"};
    for (size_t i = 2; i < end; ++i) {
        const std::string& w = p.words[i].value;
        // Split at the first `=`, so the pattern may contain more of them: text=a=b asks for the
        // field text to match a=b. Nothing after the `=` is a valid pattern that matches only an
        // empty value.
        size_t eq = w.find('=');
        if (eq == std::string::npos) throw LineError{"expect: '" + w + "' is not FIELD=REGEX"};
        if (eq == 0) throw LineError{"expect: '" + w + "' has no field name"};
        ScriptCommand::FieldMatch m;
        m.field = w.substr(0, eq);
        m.pattern = w.substr(eq + 1);
        m.regex = CompilePattern(m.field, m.pattern);
        p.cmd.fields.push_back(std::move(m));
    }
}

void ParseIdle(LineParse& p) {
    size_t end = ParseWithin(p.words, 1, p.cmd, "idle [within S]");
    // Without `within`, the result is the word count, so it is 1 only when the verb stands alone.
    if (end != 1) throw LineError{"too many arguments: idle [within S]"};
}

void ParseBare(LineParse& p) { ExpectArgs(p.words, 0, 0, p.Verb()); }

struct CommandRule {
    Kind kind;
    void (*parse)(LineParse&);
};

// The one place that ties a verb to its kind and its parse function; a new Kind needs a row here
// to be usable in a script and to have a name in KindName. Built on first use and never changed.
const std::map<std::string, CommandRule>& Commands() {
    static const std::map<std::string, CommandRule> table = {
        {"wait", {Kind::Wait, ParseWait}},
        {"frames", {Kind::Frames, ParseFrames}},
        {"pointer", {Kind::Pointer, ParsePointer}},
        {"pointer-to", {Kind::PointerTo, ParseObject}},
        {"press", {Kind::Press, ParseBare}},
        {"release", {Kind::Release, ParseBare}},
        {"click", {Kind::Click, ParseObject}},
        {"leave-window", {Kind::LeaveWindow, ParseBare}},
        {"enter-window", {Kind::EnterWindow, ParseBare}},
        {"key", {Kind::Key, ParseKey}},
        {"key-down", {Kind::KeyDown, ParseKey}},
        {"key-up", {Kind::KeyUp, ParseKey}},
        {"type", {Kind::Type, ParseType}},
        {"host", {Kind::Host, ParseHost}},
        {"expect", {Kind::Expect, ParseExpect}},
        {"idle", {Kind::Idle, ParseIdle}},
        {"screenshot", {Kind::Screenshot, ParseScreenshot}},
        {"quit", {Kind::Quit, ParseBare}},
    };
    return table;
}

ScriptCommand ParseLine(const std::string& line, const std::vector<Word>& words) {
    auto it = Commands().find(words[0].value);
    if (it == Commands().end()) throw LineError{"unknown command '" + words[0].value + "'"};
    ScriptCommand cmd;
    cmd.kind = it->second.kind;
    LineParse parse{line, words, cmd};
    it->second.parse(parse);
    return cmd;
}

} // namespace

// Searches the table by value, which is slow but meant for messages. The pointer stays valid
// because the table is static and constant.
const char* ScriptCommand::KindName(Kind kind) {
    for (const auto& [name, rule] : Commands())
        if (rule.kind == kind) return name.c_str();
    return "?";
}

// On false, `out` still holds the code points that came before the bad one.
bool Script::SplitCodePoints(std::string_view text, std::vector<std::string>& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a byte that cannot start a sequence,
        // such as a stray continuation byte.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 0x2) return false;
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and (3 << 6) |
            // 0x29 is 0xE9, which is above the two-byte minimum of 0x80.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by length, so its entry 0 is not used. C0 80 decodes to 0, below 0x80,
        // and is refused as overlong.
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.emplace_back(text.substr(i, len));
        i += len;
    }
    return true;
}

Script Script::Parse(std::string_view text, const std::string& fileName) {
    Script script;
    script.fileName_ = fileName;
    int lineNo = 0;
    // A byte-order mark, as some editors save one, is no part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    size_t pos = text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    // `<=` lets the last line end without a newline: `nl` becomes the text's size and `pos` moves
    // one past it, which ends the loop. Text that ends in a newline gives one more empty line,
    // which is skipped.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string line(text.substr(pos, nl - pos));
        pos = nl + 1;
        // Counted before blank and comment lines are skipped, so that the number agrees with the
        // file.
        ++lineNo;
        // Lines ending in CR LF would otherwise carry the CR into their last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            std::string withoutComment;
            std::vector<Word> words = SplitWords(line, withoutComment);
            if (words.empty()) continue;
            // The words' extents index the full line, so it is passed here and not
            // `withoutComment`, whose leading blanks are gone.
            ScriptCommand cmd = ParseLine(line, words);
            cmd.line = lineNo;
            cmd.source = withoutComment;
            script.commands_.push_back(std::move(cmd));
        } catch (const LineError& e) {
            throw ScriptError(fileName, lineNo, e.problem);
        }
    }
    return script;
}

Script Script::Load(const std::string& path) {
    engine::RegularFile::Result file = engine::RegularFile::Read(path, kMaxBytes);
    if (!file) throw ScriptError(path, 0, "cannot read the script: " + file.error);
    try {
        return Parse(file.text, path);
    } catch (const std::bad_alloc&) {
        throw ScriptError(path, 0, "the script is too large to parse");
    }
}

} // namespace app
