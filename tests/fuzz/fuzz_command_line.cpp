// The command line: the input's lines are the arguments. Any of them parse to a run, help, the
// version or one line saying what is wrong, with exit status 2.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "program/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    const std::string_view text = fuzz::Text(data, size);
    size_t at = 0;
    while (at <= text.size() && args.size() < 64) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        args.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    const app::OptionsParse parse = app::Options::Parse(args);
    const bool bad = parse.outcome == app::OptionsParse::Outcome::Bad;
    if (bad != !parse.error.empty() || bad != (parse.ExitStatus() == 2)) std::abort();
    if (bad && parse.error.find('\n') != std::string::npos) std::abort();
    if (!bad) {
        const double step = parse.options.FrameStep();
        if (!(step >= 0)) std::abort();
    }
    return 0;
}
