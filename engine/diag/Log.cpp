/*
 * Stamps each message with local time and a level, then writes it to standard error and to the log
 * file, sharing one state across all calls. Until OpenFile succeeds, lines are held in memory, and
 * a successful open writes them out ahead of later ones. Info and Error also pass the bare text to
 * Trace.
 */
#include "engine/diag/Log.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/content/RegularFile.h"
#include "engine/diag/Trace.h"
#include "engine/platform/Utf8Path.h"

namespace engine {
namespace {

constexpr size_t kEarlyLinesKept = 256;

struct LogState {
    FILE* file = nullptr;
    bool quiet = false;
    std::deque<std::string> early;
    std::string earlyStamp; // when the first of the lines before the file was written
};

// Built on first use, so a line logged during static initialization still finds a constructed
// state.
LogState& State() {
    static LogState state;
    return state;
}

std::string Stamp() {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    const std::time_t seconds = now.tv_sec; // not a time_t on every system
    localtime_r(&seconds, &local);
    char text[40];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // Milliseconds are cut, not rounded, and zero-padded: 45678 microseconds gives ".045".
    std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(now.tv_usec / 1000));
    return text;
}

std::string Line(const std::string& stamp, const char* level, std::string_view text) {
    std::string line = stamp + " [" + level + "] ";
    line.append(text);
    line += '\n';
    return line;
}

void Write(const char* level, std::string_view text) {
    LogState& s = State();
    const std::string stamp = Stamp();
    std::string line = Line(stamp, level, text);
    if (!s.quiet) std::fputs(line.c_str(), stderr);
    if (s.file) {
        std::fputs(line.c_str(), s.file);
        // Flushed per line, so a crash loses no finished line and text written straight to the
        // descriptor lands after it.
        std::fflush(s.file);
    } else {
        if (s.earlyStamp.empty()) s.earlyStamp = stamp;
        s.early.push_back(std::move(line));
        // The oldest line goes first; earlyStamp keeps its time even so.
        if (s.early.size() > kEarlyLinesKept) s.early.pop_front();
    }
}

// Shifts from the oldest down so no rename overwrites a run still to be moved. With keepRuns 3,
// path.2 is removed, path.1 becomes path.2 and path becomes path.1. Errors, such as a run that
// does not exist yet, are ignored.
void Rotate(const std::string& path, int keepRuns) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto run = [&](int i) { return Utf8Path::From(i ? path + "." + std::to_string(i) : path); };
    fs::remove(run(keepRuns - 1), ec);
    for (int i = keepRuns - 2; i >= 0; --i) fs::rename(run(i), run(i + 1), ec);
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

void Log::OpenFile(const std::string& path, std::string_view firstLine, int keepRuns) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    const std::string earlyStamp = std::exchange(s.earlyStamp, {});
    // An empty path closes the log and drops the held lines; later ones are held again.
    if (path.empty()) {
        s.early.clear();
        return;
    }
    // The first line is said on standard error when it is known; in the file it heads the lines
    // said before, so it carries the time of the first of them, keeping the file in time order.
    if (!firstLine.empty() && !s.quiet) std::fputs(Line(Stamp(), "info", firstLine).c_str(), stderr);
    if (keepRuns > 1) Rotate(path, keepRuns);
    std::string error;
    s.file = RegularFile::OpenOutput(path, keepRuns <= 1, error);
    if (!s.file) {
        // With no file open, this joins the held lines, which stay for the next OpenFile.
        Write("error", "log: cannot write " + path + ": " + error);
        return;
    }
    if (!firstLine.empty())
        std::fputs(Line(earlyStamp.empty() ? Stamp() : earlyStamp, "info", firstLine).c_str(), s.file);
    for (const std::string& line : s.early) std::fputs(line.c_str(), s.file);
    s.early.clear();
    std::fflush(s.file);
}

// Gives -1 while no file is open, which the crash handler's Put skips.
int Log::FileDescriptor() {
    FILE* f = State().file;
    return f ? fileno(f) : -1;
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

} // namespace engine
