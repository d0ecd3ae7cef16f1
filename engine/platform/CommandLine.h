#pragma once
#include <string>
#include <vector>

namespace engine {

// The program's arguments in UTF-8, its name left out. Windows hands main() its arguments in the
// narrow code page, where a folder named 游戏 is lost: they are read from the wide command line.
class CommandLine {
public:
    static std::vector<std::string> Arguments(int argc, const char* const* argv);
    // Readies the standard streams: binary (a trace or log written there keeps its "\n"), and for
    // a windowed Windows program started from a console, that console's, so --help is seen.
    static void PrepareStreams();
};

} // namespace engine
