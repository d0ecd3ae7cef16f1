/*
 * Hands argument lists to Options::Parse and checks the outcome, the options that come out and the
 * text of the error. Most cases stand in tables: rows of good arguments carry a check on the
 * result, rows of bad ones carry a piece of the expected message. Without a second argument a bad
 * value makes the whole parse Bad. With a list passed for dropped values, the parse goes on past
 * bad values and collects them there. The argc and argv form is tried on a short line of its own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "program/Options.h"

using app::Options;
using app::OptionsParse;
using Outcome = OptionsParse::Outcome;

namespace {

// One row of the table of accepted options. The test puts args[0] in its failure message, so a row
// needs at least one argument.
struct GoodCase {
    std::vector<std::string> args;
    std::function<bool(const Options&)> check;
};

TEST(Options, DefaultsWithoutArguments) {
    OptionsParse p = Options::Parse({});
    ASSERT_EQ(p.outcome, Outcome::Run);
    const Options& o = p.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.scene, "Main");
    EXPECT_EQ(o.windowWidth, 960);
    EXPECT_EQ(o.windowHeight, 540);
    EXPECT_FALSE(o.seed);
    // fixedDt is an optional, so a step that was not given is told apart from a number, and
    // FrameStep can choose by whether the run is headless.
    EXPECT_FALSE(o.fixedDt);
    EXPECT_FALSE(o.maxSeconds);
    EXPECT_TRUE(o.language.empty());
    EXPECT_TRUE(o.tracePath.empty());
    // A window follows the real clock; headless runs step 1/60 s unless told otherwise.
    EXPECT_EQ(o.FrameStep(), 0.0);
    EXPECT_DOUBLE_EQ(Options::Parse({"--headless"}).options.FrameStep(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(Options::Parse({"--headless", "--fixed-dt", "0.1"}).options.FrameStep(), 0.1);
}

TEST(Options, EachOptionAccepted) {
    // Several rows sit on an edge: 18446744073709551615 is the largest 64-bit seed, while 0.0001
    // and 1/3 are the two ends of the accepted step and belong to it. The fractions are compared
    // with ==, so 1/60 has to be divided in full double precision, not taken from a rounded
    // decimal. The last row gives --seed twice, and the later 2 replaces the 1.
    const GoodCase cases[] = {
        {{"--headless"}, [](const Options& o) { return o.headless; }},
        {{"--scene", "Rowboat"}, [](const Options& o) { return o.scene == "Rowboat"; }},
        {{"--scene=Rowboat"}, [](const Options& o) { return o.scene == "Rowboat"; }},
        {{"--data-dir", "/tmp/d"}, [](const Options& o) { return o.dataDir == "/tmp/d"; }},
        {{"--content", "c"}, [](const Options& o) { return o.contentDir == "c"; }},
        {{"--seed", "42"}, [](const Options& o) { return o.seed == 42u; }},
        {{"--seed", "18446744073709551615"}, [](const Options& o) { return o.seed == UINT64_MAX; }},
        {{"--fixed-dt", "0.02"}, [](const Options& o) { return o.fixedDt == 0.02; }},
        {{"--fixed-dt", "1/60"}, [](const Options& o) { return *o.fixedDt == 1.0 / 60.0; }},
        {{"--fixed-dt", "1/3"}, [](const Options& o) { return *o.fixedDt == 1.0 / 3.0; }},
        {{"--fixed-dt", "0.0001"}, [](const Options& o) { return *o.fixedDt == 0.0001; }},
        {{"--fixed-dt", "0.3333333333"}, [](const Options& o) { return o.fixedDt.has_value(); }},
        {{"--window", "300x160"}, [](const Options& o) { return o.windowWidth == 300 && o.windowHeight == 160; }},
        {{"--language", "zh"}, [](const Options& o) { return o.language == "zh"; }},
        {{"--language", "en"}, [](const Options& o) { return o.language == "en"; }},
        {{"--script", "s.txt"}, [](const Options& o) { return o.scriptPath == "s.txt"; }},
        {{"--trace", "-"}, [](const Options& o) { return o.tracePath == "-"; }},
        {{"--trace", "t.jsonl"}, [](const Options& o) { return o.tracePath == "t.jsonl"; }},
        {{"--max-seconds", "12.5"}, [](const Options& o) { return o.maxSeconds == 12.5; }},
        {{"--seed", "1", "--seed", "2"}, [](const Options& o) { return o.seed == 2u; }},
    };
    for (const auto& c : cases) {
        OptionsParse p = Options::Parse(c.args);
        EXPECT_EQ(p.outcome, Outcome::Run) << c.args[0] << ": " << p.error;
        // A row such as {"--headless"} has no args[1], so the size is looked at before the message
        // reads it.
        EXPECT_TRUE(c.check(p.options)) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    }
}

TEST(Options, BadOptionsExitTwoWithAReason) {
    // Each reason is a part of the message, so the wording around it is free to change. "--scene
    // --headless" shows that a following option is not swallowed as a value, and "--scene=" that
    // an empty value gets a message other than a missing one. The seed of twenty nines is past
    // 18446744073709551615 and has to be refused, not wrapped. The steps 0.00009 and 0.34 lie just
    // outside the two ends, and 1/2 is judged after the division, as 0.5.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"-x"}, "unknown option -x"},
        {{"stray"}, "unexpected argument"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--scene="}, "--scene needs a scene name"},
        {{"--headless=yes"}, "takes no value"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--fixed-dt", "0"}, "outside [0.0001, 1/3]"},
        {{"--fixed-dt", "-0.01"}, "outside [0.0001, 1/3]"},
        {{"--fixed-dt", "1e-300"}, "outside [0.0001, 1/3]"},
        {{"--fixed-dt", "0.00009"}, "outside [0.0001, 1/3]"},
        {{"--fixed-dt", "0.34"}, "outside [0.0001, 1/3]"},
        {{"--fixed-dt", "1/2"}, "outside [0.0001, 1/3]"},
        {{"--fixed-dt", "fast"}, "not a number"},
        {{"--fixed-dt", "1/0"}, "not a number"},
        {{"--fixed-dt", "nan"}, "not a number"},
        {{"--window", "960"}, "WIDTHxHEIGHT"},
        {{"--window", "0x540"}, "WIDTHxHEIGHT"},
        {{"--window", "960x-5"}, "WIDTHxHEIGHT"},
        {{"--window", "axb"}, "WIDTHxHEIGHT"},
        {{"--window", "99999x10"}, "WIDTHxHEIGHT"},
        {{"--language", "fr"}, "neither zh nor en"},
        {{"--max-seconds", "0"}, "above 0"},
        {{"--max-seconds", "soon"}, "not a number"},
        {{"--trace"}, "needs a value"},
    };
    for (const auto& [args, reason] : cases) {
        OptionsParse p = Options::Parse(args);
        EXPECT_EQ(p.outcome, Outcome::Bad) << args[0];
        EXPECT_EQ(p.ExitStatus(), 2) << args[0];
        EXPECT_NE(p.error.find(reason), std::string::npos) << args[0] << ": " << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << "one line: " << p.error;
    }
}

TEST(Options, HelpAndVersionStopWithZero) {
    // The good option in front shows that --help is found anywhere on the line, not just in first
    // place.
    OptionsParse help = Options::Parse({"--seed", "3", "--help"});
    EXPECT_EQ(help.outcome, Outcome::Help);
    EXPECT_EQ(help.ExitStatus(), 0);
    OptionsParse version = Options::Parse({"--version"});
    EXPECT_EQ(version.outcome, Outcome::Version);
    EXPECT_EQ(version.ExitStatus(), 0);
    // A bad option wins over --help: the user needs to know the line was wrong.
    EXPECT_EQ(Options::Parse({"--help", "--bogus"}).outcome, Outcome::Bad);
    // This list is kept by hand: a new option needs its name added here before the test notices
    // that the usage text leaves it out.
    for (const char* name : {"--headless", "--scene", "--data-dir", "--content", "--seed", "--fixed-dt", "--window",
                             "--language", "--script", "--trace", "--max-seconds", "--help", "--version"})
        EXPECT_NE(Options::Usage().find(name), std::string::npos) << name;
}

TEST(Options, ParsesArgv) {
    const char* argv[] = {"buddy", "--headless", "--window", "900x480"};
    // The count of 4 takes in the program's name. Parse has to skip argv[0], since a bare word
    // like "buddy" would be refused as an unexpected argument.
    OptionsParse p = Options::Parse(4, argv);
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.windowWidth, 900);
}

} // namespace

// The page's links: a bad value leaves its option at the default and is named; the good ones
// around it still count; an unknown option is still refused.
TEST(Options, DroppedValuesKeepTheDefaults) {
    std::vector<std::string> dropped;
    OptionsParse p = Options::Parse({"--trace", "-", "--seed=-1", "--language=fr", "--window=0x5",
                                     "--fixed-dt=1/60", "--max-seconds=", "--scene=Battle"},
                                    &dropped);
    EXPECT_EQ(p.outcome, OptionsParse::Outcome::Run);
    // Dropped values are listed in the order given, as name=value without the dashes. An option
    // with nothing after the = counts as bad too, and keeps its bare "max-seconds=".
    EXPECT_EQ(dropped, (std::vector<std::string>{"seed=-1", "language=fr", "window=0x5", "max-seconds="}));
    EXPECT_FALSE(p.options.seed);
    EXPECT_EQ(p.options.language, "");
    // The width alone could not tell an untouched default from a window asked for at that very
    // size, so windowGiven has to stay false as well.
    EXPECT_FALSE(p.options.windowGiven);
    EXPECT_EQ(p.options.windowWidth, Options().windowWidth);
    EXPECT_FALSE(p.options.maxSeconds);
    EXPECT_DOUBLE_EQ(*p.options.fixedDt, 1.0 / 60);
    EXPECT_EQ(p.options.scene, "Battle");
    EXPECT_EQ(p.options.tracePath, "-");

    // Emptied so that the last check sees what the next call adds: an unknown name makes the parse
    // Bad and is not listed as a dropped value.
    dropped.clear();
    EXPECT_EQ(Options::Parse({"--fbclid=abc"}, &dropped).outcome, OptionsParse::Outcome::Bad);
    EXPECT_TRUE(dropped.empty());
}
