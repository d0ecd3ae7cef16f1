#pragma once
#include <string_view>

namespace engine {

// The engine's log. Lines go to standard error, to the log file once one is opened, and to the
// trace as "log" / "error" events.
class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Warning(std::string_view text) { Info(text); }

    // Opens (appends to) the log file; an empty path closes it.
    static void OpenFile(const std::string& path);
    // Silences standard error (tests keep their output readable).
    static void SetQuiet(bool quiet);
};

} // namespace engine
