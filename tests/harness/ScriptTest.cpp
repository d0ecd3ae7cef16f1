/*
 * Checks how script text becomes a list of commands, and how bad text is refused. Single good
 * lines go through One, which parses them and hands back the resulting command for its parts to be
 * compared. Multi-line scripts are parsed whole, so that line numbers, comments and blank lines
 * can be checked too. Refusals arrive as ScriptError, and the tests look at its file, its line and
 * part of its message. Loading from disk and splitting UTF-8 into code points are tested apart
 * from the command syntax.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "harness/Script.h"

using app::Script;
using app::ScriptCommand;
using app::ScriptError;
using Kind = ScriptCommand::Kind;

namespace {

// The count is checked with EXPECT, which lets the function run on, so an empty result has to be
// handled before indexing. A default command is returned then, and the caller's own expectations
// still run without reading past the end of the list.
ScriptCommand One(const std::string& line) {
    Script s = Script::Parse(line, "t.script");
    EXPECT_EQ(s.Commands().size(), 1u) << line;
    return s.Commands().empty() ? ScriptCommand{} : s.Commands()[0];
}

TEST(Script, EachCommandParses) {
    EXPECT_EQ(One("wait 1.5").seconds, 1.5);
    EXPECT_EQ(One("frames 12").frames, 12);
    ScriptCommand p = One("pointer 10 20.5");
    EXPECT_EQ(p.kind, Kind::Pointer);
    EXPECT_EQ(p.point, engine::Vec2(10, 20.5f));
    EXPECT_EQ(One("pointer-to Feed Button").name, "Feed Button");
    EXPECT_EQ(One("press").kind, Kind::Press);
    EXPECT_EQ(One("release").kind, Kind::Release);
    ScriptCommand c = One("click Feed Button");
    EXPECT_EQ(c.kind, Kind::Click);
    EXPECT_EQ(c.name, "Feed Button");
    EXPECT_EQ(One("click \"Feed Button\"").name, "Feed Button");
    EXPECT_EQ(One("leave-window").kind, Kind::LeaveWindow);
    EXPECT_EQ(One("enter-window").kind, Kind::EnterWindow);
    EXPECT_EQ(One("key Space").name, "Space");
    // Names with a space need no quotes when they are the last thing on the line: the rest of the
    // line is the name, as with "Feed Button" above.
    ScriptCommand kd = One("key-down Left Shift");
    EXPECT_EQ(kd.kind, Kind::KeyDown);
    EXPECT_EQ(kd.name, "Left Shift");
    EXPECT_EQ(One("key-up left ctrl").name, "left ctrl");
    EXPECT_EQ(One("type 你好 world").name, "你好 world");
    // After the C++ escapes the script reads: type "  padded # \"q\" ". Quotes keep the outer
    // spaces and the # sign, and a backslash puts a quote inside the text.
    EXPECT_EQ(One("type \"  padded # \\\"q\\\" \"").name, "  padded # \"q\" ");
    // A # inside a word belongs to the word. In the comment cases of the next test it follows a
    // space.
    EXPECT_EQ(One("type CODE#1").name, "CODE#1");
    EXPECT_EQ(One("screenshot out/shot one.png").name, "out/shot one.png");
    EXPECT_EQ(One("quit").kind, Kind::Quit);

    ScriptCommand h = One("host ADManager Video_CallBack");
    EXPECT_EQ(h.name, "ADManager");
    EXPECT_EQ(h.method, "Video_CallBack");
    EXPECT_FALSE(h.hasArg);
    ScriptCommand h2 = One("host \"Some Object\" setEmail \"a b@c\"");
    EXPECT_EQ(h2.name, "Some Object");
    EXPECT_EQ(h2.arg, "a b@c");
    EXPECT_TRUE(h2.hasArg);
    // An empty quoted argument still counts as given, so hasArg is what tells it from the two-word
    // form above; arg alone would be empty text here.
    ScriptCommand h3 = One("host ADManager Video_CallBack \"\"");
    EXPECT_TRUE(h3.hasArg);
    EXPECT_EQ(h3.arg, "");

    // A quoted pattern may contain spaces, and its quotes are not part of the pattern. The closing
    // "within 5" becomes the time limit and is not counted among the fields, hence two fields.
    ScriptCommand e = One("expect dialogue name=intro_.* text=\"Oh! Hello.*\" within 5");
    EXPECT_EQ(e.kind, Kind::Expect);
    EXPECT_EQ(e.name, "dialogue");
    ASSERT_EQ(e.fields.size(), 2u);
    EXPECT_EQ(e.fields[0].field, "name");
    EXPECT_EQ(e.fields[0].pattern, "intro_.*");
    EXPECT_EQ(e.fields[1].pattern, "Oh! Hello.*");
    EXPECT_EQ(e.within, 5);
    EXPECT_EQ(One("expect quit").within, ScriptCommand::kDefaultWithin);
    // The first = ends the field name and later ones belong to the pattern: key=a=b gives the
    // pattern a=b.
    EXPECT_EQ(One("expect kv key=a=b").fields[0].pattern, "a=b");
    EXPECT_EQ(One("idle").within, ScriptCommand::kDefaultWithin);
    EXPECT_EQ(One("idle within 2").within, 2);
}

TEST(Script, CommentsBlankLinesAndLineNumbers) {
    Script s = Script::Parse("# a script\n"
                             "\n"
                             "   \t\n"
                             "wait 1   # settle\r\n"
                             "click Feed Button # the rest is a comment\n"
                             "type \"#not a comment\"\n"
                             "  press",
                             "t.script");
    ASSERT_EQ(s.Commands().size(), 4u);
    EXPECT_EQ(s.Commands()[0].line, 4);
    // The kept source drops the trailing comment, the blanks before it and the carriage return of
    // a Windows line ending.
    EXPECT_EQ(s.Commands()[0].source, "wait 1");
    EXPECT_EQ(s.Commands()[1].name, "Feed Button");
    EXPECT_EQ(s.Commands()[1].line, 5);
    EXPECT_EQ(s.Commands()[2].name, "#not a comment");
    EXPECT_EQ(s.Commands()[3].kind, Kind::Press);
    EXPECT_EQ(s.Commands()[3].line, 7);
    EXPECT_TRUE(Script::Parse("", "e").Commands().empty());
    // A byte-order mark before the first line is not part of it.
    const Script marked = Script::Parse("\xEF\xBB\xBFwait 1\nquit", "bom.script");
    ASSERT_EQ(marked.Commands().size(), 2u);
    EXPECT_EQ(marked.Commands()[0].kind, Kind::Wait);
    EXPECT_EQ(marked.Commands()[0].source, "wait 1");
}

TEST(Script, ErrorsNameFileAndLine) {
    // Pairs a bad line with a piece of the message it must cause. The line is a std::string
    // because one case is built at run time: 5000 letters, to pass the limit of 4096 bytes.
    const std::pair<std::string, const char*> cases[] = {
        {"jump", "unknown command 'jump'"},
        {"wait", "missing argument"},
        {"wait soon", "not a number"},
        {"wait -1", "negative"},
        {"wait 1 2", "too many arguments"},
        {"frames 1.5", "whole number"},
        {"frames -2", "whole number"},
        {"pointer 10", "missing argument"},
        {"pointer 10 y", "not a number"},
        {"pointer-to", "missing argument"},
        {"click \"\"", "empty"},
        {"press now", "too many arguments"},
        {"quit please", "too many arguments"},
        {"key", "missing argument"},
        {"key Spacebarr", "unknown key name"},
        {"type", "missing argument"},
        {"type \"unclosed", "unterminated quote"},
        {"type \xff\xfe", "UTF-8"},
        {"host ADManager", "missing argument"},
        {"host Some Object Method Arg", "too many arguments"},
        {"expect", "missing argument"},
        {"expect sound id", "not FIELD=REGEX"},
        {"expect sound =x", "no field name"},
        {"expect sound id=(", "bad pattern"},
        {"expect sound id=a{1001}", "bad pattern"},
        {"expect sound id=(?<=a)b", "bad pattern"},
        {"expect sound id=" + std::string(5000, 'a'), "longer than 4096 bytes"},
        {"expect sound within", "must come last"},
        {"expect sound within 2 id=x", "must come last"},
        {"expect sound within x", "not a number"},
        {"idle 3", "too many arguments"},
        {"idle within -1", "negative"},
        {"screenshot", "missing argument"},
    };
    for (const auto& [line, problem] : cases) {
        try {
            // The bad line stands third, after a good command and a comment, so a count that skips
            // comments would report 2 instead of 3. The valid line after it must not hide the
            // error.
            Script::Parse(std::string("wait 0\n# fine so far\n") + line + "\nquit\n", "my.script");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line(), 3) << line;
            EXPECT_EQ(e.File(), "my.script");
            std::string what = e.what();
            // rfind with start position 0 can match at the very beginning alone, so this demands
            // that the message starts with file and line.
            EXPECT_EQ(what.rfind("my.script:3: ", 0), 0u) << what;
            EXPECT_NE(what.find(problem), std::string::npos) << line << " -> " << what;
        }
    }
}

TEST(Script, LoadReadsAFileAndReportsAMissingOne) {
    // The process id keeps test runs going on at the same time from writing to one another's file.
    std::string path = ::testing::TempDir() + "/buddy_script_test_" + std::to_string(::getpid()) + ".script";
    {
        // The inner block closes the stream, which writes out its buffer before Load reads the
        // file.
        std::ofstream out(path);
        out << "press\nrelease\n";
    }
    EXPECT_EQ(Script::Load(path).Commands().size(), 2u);
    EXPECT_EQ(Script::Load(path).FileName(), path);
    std::remove(path.c_str());
    try {
        Script::Load(path);
        ADD_FAILURE() << "missing file accepted";
    } catch (const ScriptError& e) {
        // With no file there is no line to name, so the path is followed directly by the problem.
        EXPECT_NE(std::string(e.what()).find(path + ": cannot read"), std::string::npos) << e.what();
    }
}

TEST(Script, SplitsCodePoints) {
    std::vector<std::string> cps;
    // The text is eight bytes long, made of characters of 1, 3 and 4 bytes, so splitting by bytes
    // could not give 3.
    ASSERT_TRUE(Script::SplitCodePoints("a中😀", cps));
    ASSERT_EQ(cps.size(), 3u);
    EXPECT_EQ(cps[1], "中");
    EXPECT_EQ(cps[2], "😀");
    // C0 80 spells U+0000 in two bytes where one is enough, ED A0 80 would be U+D800, and E4 B8
    // lacks the third byte that its first one announces.
    EXPECT_FALSE(Script::SplitCodePoints("\xc0\x80", cps)); // overlong
    EXPECT_FALSE(Script::SplitCodePoints("\xed\xa0\x80", cps)); // surrogate
    EXPECT_FALSE(Script::SplitCodePoints("\xe4\xb8", cps)); // cut short
}

} // namespace
