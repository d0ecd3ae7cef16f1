#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One field of a trace line: a string, integer, double or bool.
using TraceValue = std::variant<std::string, int64_t, double, bool>;
using TraceField = std::pair<std::string_view, TraceValue>;

// Observable events as JSON lines: {"frame":N,"time":T,"event":"...", fields...}. Each line is
// flushed as it is written, so a trace read after a crash is true up to its last line. No key is
// written twice: a field named frame, time or event, or like an earlier one, is left out.
class Trace {
public:
    // "-" writes to standard output; an empty path turns tracing off.
    static bool Open(const std::string& path);
    static void Close();
    // A line could not be written since the last Open (the error is logged once and writing stops).
    static bool Failed();
    static bool Enabled();

    static void Emit(std::string_view event, std::initializer_list<TraceField> fields = {});
    static void Emit(std::string_view event, const std::vector<TraceField>& fields);

    // Listeners see every event as its formatted JSON line (the script runner's `expect` uses
    // this); they are called even when no file is open.
    using Listener = std::function<void(std::string_view event, const std::string& jsonLine)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static std::string Escape(std::string_view text);
};

} // namespace engine
