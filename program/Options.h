#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct OptionsParse;

// What the command line asked for. Empty strings and unset optionals mean "the default".
struct Options {
    bool headless = false;
    std::string scene = "Main";
    std::string dataDir;    // empty: $XDG_DATA_HOME/buddy
    std::string configDir;  // empty: $XDG_CONFIG_HOME/buddy
    std::string contentDir; // empty: found beside the executable
    std::optional<uint64_t> seed;
    std::optional<double> fixedDt;
    int windowWidth = 960;
    int windowHeight = 540;
    bool windowGiven = false; // --window was given (else the remembered size is used)
    std::string language; // "zh", "en" or empty (the scene decides)
    std::string scriptPath;
    std::string tracePath; // "-" for standard output
    std::optional<double> maxSeconds;
    bool help = false;
    bool version = false;
    bool check = false;  // check the content and quit

    // Seconds every frame advances by, or 0 when frames follow the real clock.
    double FrameStep() const;

    // args excludes the program name. Accepts "--name value" and "--name=value". With `dropped`,
    // a known option's bad value is left out (its default stays) and named there as
    // "name=value", where without it the whole command line is refused.
    static OptionsParse Parse(const std::vector<std::string>& args, std::vector<std::string>* dropped = nullptr);
    static OptionsParse Parse(int argc, const char* const* argv);
    static std::string Usage();
};

struct OptionsParse {
    enum class Outcome { Run, Help, Version, Bad };
    Options options;
    Outcome outcome = Outcome::Run;
    std::string error; // one line, set when Bad

    // The exit status when the program should stop right away (help, version, bad options).
    int ExitStatus() const { return outcome == Outcome::Bad ? 2 : 0; }
};

} // namespace app
