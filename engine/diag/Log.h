#pragma once
#include <string>
#include <string_view>

namespace engine {

// The engine's log. Lines go to standard error, to the log file once one is opened, and to the
// trace as "log" / "error" events. Every line carries the local time it was written.
class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Warning(std::string_view text) { Info(text); }

    // Opens the log file afresh; an empty path closes it. With keepRuns > 1 the files of earlier
    // runs are kept beside it as path.1 (the last run) to path.(keepRuns-1), older ones dropped.
    // The file starts with `firstLine` when given, then the lines logged since the start of the
    // process before any file was open (a bounded number), so nothing said early is lost; the
    // first line carries the time of the first of those, so the file stays in time order, and is
    // said on standard error too.
    static void OpenFile(const std::string& path, std::string_view firstLine = {}, int keepRuns = 1);
    // The open log file's descriptor, or -1 (the crash handler writes to it).
    static int FileDescriptor();
    // Silences standard error (tests keep their output readable).
    static void SetQuiet(bool quiet);
};

} // namespace engine
