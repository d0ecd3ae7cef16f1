#include "engine/diag/Log.h"

#include <cstdio>
#include <string>

#include "engine/diag/Trace.h"

namespace engine {
namespace {

struct LogState {
    FILE* file = nullptr;
    bool quiet = false;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(const char* level, std::string_view text) {
    LogState& s = State();
    if (!s.quiet) {
        std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", level, static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
    }
}

} // namespace

void Log::Info(std::string_view text) {
    Write("info", text);
    Trace::Emit("log", {{"text", std::string(text)}});
}

void Log::Error(std::string_view text) {
    Write("error", text);
    Trace::Emit("error", {{"text", std::string(text)}});
}

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

} // namespace engine
