/*
 * Turns the command line into an Options value or into the reason it was refused. Parse walks the
 * arguments once, looks each name up in a static table of rules and lets the rule's setter check
 * the text and store it. The setters share strict parsers that accept a number only when the whole
 * text is consumed. Values are stored as they are read, so a repeated option overrides its earlier
 * value.
 */
#include "program/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "settings/Language.h"

namespace app {
namespace {

// These step limits and the default are repeated as text in Usage and in the --fixed-dt message;
// change them together.
constexpr double kDefaultHeadlessStep = 1.0 / 60.0;
constexpr double kMaxStep = 1.0 / 3.0;
// Below this a run of a few game seconds would take billions of frames.
constexpr double kMinStep = 1e-4;
constexpr int kMaxWindowSide = 16384;

// from_chars ignores the locale and stops at the first character it can't use, so the ptr == end
// test is what refuses "1.5s". It also reads "inf" and "nan", which isfinite turns away.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A plain decimal, or a fraction such as "1/60", which reads better for frame steps.
bool ParseSeconds(const std::string& text, double& out) {
    size_t slash = text.find('/');
    if (slash == std::string::npos) return ParseDouble(text, out);
    // "1/60" becomes 1 and 60. In "1/2/3" the second part is "2/3", which ParseDouble refuses, so
    // only one slash can pass.
    double num = 0, den = 0;
    if (!ParseDouble(text.substr(0, slash), num) || !ParseDouble(text.substr(slash + 1), den) || den == 0)
        return false;
    out = num / den;
    // Two finite parts can still overflow, as 1e300/1e-300 does.
    return std::isfinite(out);
}

// A number too large for 64 bits sets ec, so 2^64 is refused rather than wrapped to 0.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseWindow(const std::string& text, int& w, int& h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    uint64_t pw = 0, ph = 0;
    if (!ParseUnsigned(text.substr(0, x), pw) || !ParseUnsigned(text.substr(x + 1), ph)) return false;
    // The bounds are checked while the sides are still 64 bits wide, so the casts below can't cut
    // a huge number down to a plausible one. w and h are written only after both sides pass, which
    // leaves the previous size intact on failure.
    if (pw == 0 || ph == 0 || pw > kMaxWindowSide || ph > kMaxWindowSide) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

using Setter = std::function<std::string(Options&, const std::string&)>; // gives an error or ""

// takesValue tells Parse whether to consume a value; the setter of an option without one is handed
// an empty string.
struct OptionRule {
    bool takesValue;
    Setter set;
};

// Built on the first call and kept. Lookup is by the exact name, so a shortened "--head" is
// unknown.
const std::map<std::string, OptionRule>& Table() {
    static const std::map<std::string, OptionRule> table = {
        {"--headless", {false, [](Options& o, const std::string&) { o.headless = true; return std::string(); }}},
        {"--help", {false, [](Options& o, const std::string&) { o.help = true; return std::string(); }}},
        {"--version", {false, [](Options& o, const std::string&) { o.version = true; return std::string(); }}},
        {"--check", {false, [](Options& o, const std::string&) { o.check = true; return std::string(); }}},
        {"--scene", {true, [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--scene needs a scene name");
             o.scene = v;
             return std::string();
         }}},
        {"--data-dir", {true, [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--data-dir needs a folder");
             o.dataDir = v;
             return std::string();
         }}},
        {"--config-dir", {true, [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--config-dir needs a folder");
             o.configDir = v;
             return std::string();
         }}},
        {"--content", {true, [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--content needs a folder");
             o.contentDir = v;
             return std::string();
         }}},
        {"--seed", {true, [](Options& o, const std::string& v) {
             uint64_t seed = 0;
             if (!ParseUnsigned(v, seed)) return "--seed: '" + v + "' is not a whole number from 0 to 2^64-1";
             // Zero counts as a given seed: Application falls back to the clock only when the
             // optional is empty.
             o.seed = seed;
             return std::string();
         }}},
        {"--fixed-dt", {true, [](Options& o, const std::string& v) {
             double s = 0;
             if (!ParseSeconds(v, s)) return "--fixed-dt: '" + v + "' is not a number of seconds";
             // A tiny allowance so that "0.3333333" or "1/3" are not refused by rounding.
             if (s < kMinStep || s > kMaxStep + 1e-9) return "--fixed-dt: " + v + " is outside [0.0001, 1/3]";
             o.fixedDt = s;
             return std::string();
         }}},
        {"--window", {true, [](Options& o, const std::string& v) {
             if (!ParseWindow(v, o.windowWidth, o.windowHeight))
                 return "--window: '" + v + "' is not WIDTHxHEIGHT (for example 960x540)";
             // The numbers alone can't tell an explicit 960x540 from the default size.
             o.windowGiven = true;
             return std::string();
         }}},
        {"--language", {true, [](Options& o, const std::string& v) {
             // The lookup serves only as a test here; the code itself is stored as text.
             if (!LanguageOfCode(v)) return "--language: '" + v + "' is neither zh nor en";
             o.language = v;
             return std::string();
         }}},
        {"--script", {true, [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--script needs a file");
             o.scriptPath = v;
             return std::string();
         }}},
        {"--trace", {true, [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("--trace needs a file or -");
             o.tracePath = v;
             return std::string();
         }}},
        {"--max-seconds", {true, [](Options& o, const std::string& v) {
             double s = 0;
             if (!ParseSeconds(v, s)) return "--max-seconds: '" + v + "' is not a number of seconds";
             // Application ends the run once game time reaches this limit, so zero would stop it
             // after its first frame.
             if (s <= 0) return "--max-seconds: " + v + " must be above 0";
             o.maxSeconds = s;
             return std::string();
         }}},
    };
    return table;
}

} // namespace

// An explicit step wins with or without a window. Zero means no fixed step, and Application then
// advances by the measured time between frames.
double Options::FrameStep() const {
    if (fixedDt) return *fixedDt;
    return headless ? kDefaultHeadlessStep : 0.0;
}

OptionsParse Options::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

// A refused value normally ends parsing. With a dropped list it is noted there and parsing goes
// on, the option keeping what it had, since setters check before they store. Unknown names,
// missing values and values given to plain flags fail either way.
OptionsParse Options::Parse(const std::vector<std::string>& args, std::vector<std::string>* dropped) {
    OptionsParse result;
    auto bad = [&](std::string why) {
        result.outcome = OptionsParse::Outcome::Bad;
        result.error = std::move(why);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (name.rfind("--", 0) == 0) {
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                // Splits at the first equals sign, so "--content=a=b" names the folder "a=b". The
                // value must be copied before the name is cut.
                value = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        auto it = Table().find(name);
        if (it == Table().end()) {
            if (name.rfind("-", 0) == 0) return bad("unknown option " + name);
            return bad("unexpected argument '" + name + "'");
        }
        const OptionRule& rule = it->second;
        // Tests for presence, not content: "--headless=" is refused too.
        if (!rule.takesValue && value) return bad(name + " takes no value");
        if (rule.takesValue && !value) {
            // "--trace -" is the one value that starts with a dash.
            if (i + 1 >= args.size() || (args[i + 1].rfind("--", 0) == 0))
                return bad(name + " needs a value");
            // Advancing i keeps the value from being read as the next option. A single leading
            // dash gets through, so "--seed -5" is refused by the setter instead; a value starting
            // with two dashes has to be joined with an equals sign.
            value = args[++i];
        }
        std::string error = rule.set(result.options, value.value_or(""));
        if (!error.empty() && dropped && rule.takesValue) {
            // Recorded without the dashes and in one form: both "--seed abc" and "--seed=abc" give
            // "seed=abc".
            dropped->push_back(name.substr(2) + "=" + *value);
            continue;
        }
        if (!error.empty()) return bad(error);
    }
    // Decided after the loop, so a bad argument anywhere beats --help, and --help beats --version
    // whatever their order.
    if (result.options.help) result.outcome = OptionsParse::Outcome::Help;
    else if (result.options.version) result.outcome = OptionsParse::Outcome::Version;
    return result;
}

std::string Options::Usage() {
    return "usage: buddy [options]\n"
           "  --headless          no window and no sound device\n"
           "  --scene NAME        start content/scenes/NAME instead of Main\n"
           "  --data-dir DIR      the persistent-data folder (default $XDG_DATA_HOME/buddy)\n"
           "  --config-dir DIR    the folder of settings.json (default $XDG_CONFIG_HOME/buddy)\n"
           "  --content DIR       the content folder\n"
           "  --seed N            seed of the random generator (default: from the clock)\n"
           "  --fixed-dt S        every frame advances exactly S seconds, from 0.0001 to 1/3\n"
           "                      (default 1/60 with --headless; S may be a fraction like 1/60)\n"
           "  --window WxH        initial window size in pixels (default 960x540)\n"
           "  --language zh|en    overrides the scene's language\n"
           "  --script FILE       drive input from a script; the game quits when it ends\n"
           "  --trace FILE        write observable events as JSON lines (- for standard output)\n"
           "  --max-seconds S     quit after S seconds of game time\n"
           "  --check             load all the content, report every fault found, and quit\n"
           "                      (exit status 1 when there is one)\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "exit status: 0 normal end, 1 content or script error, 2 bad options,\n"
           "             3 a script expectation failed\n";
}

} // namespace app
