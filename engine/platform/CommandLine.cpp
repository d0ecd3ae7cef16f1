#include "engine/platform/CommandLine.h"

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "engine/platform/WideText.h"
#endif

namespace engine {

#ifdef _WIN32
std::vector<std::string> CommandLine::Arguments(int, const char* const*) {
    std::vector<std::string> args;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return args;
    for (int i = 1; i < count; ++i) args.push_back(WideText::Utf8(wide[i]));
    LocalFree(wide);
    return args;
}

void CommandLine::PrepareStreams() {
    // A program of the windows subsystem starts with no console. Streams redirected to a file or
    // a pipe are kept; the others go to the console of whoever started it, when there is one.
    auto unset = [](DWORD which) {
        const HANDLE h = GetStdHandle(which);
        return h == nullptr || h == INVALID_HANDLE_VALUE;
    };
    if ((unset(STD_OUTPUT_HANDLE) || unset(STD_ERROR_HANDLE)) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (unset(STD_OUTPUT_HANDLE) || _fileno(stdout) < 0) std::freopen("CONOUT$", "w", stdout);
        if (unset(STD_ERROR_HANDLE) || _fileno(stderr) < 0) std::freopen("CONOUT$", "w", stderr);
    }
    if (_fileno(stdout) >= 0) _setmode(_fileno(stdout), _O_BINARY);
    if (_fileno(stderr) >= 0) _setmode(_fileno(stderr), _O_BINARY);
}
#else
std::vector<std::string> CommandLine::Arguments(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

void CommandLine::PrepareStreams() {}
#endif

} // namespace engine
