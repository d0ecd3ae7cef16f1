/*
 * Turns each event into one JSON line, built in a buffer reused between events, and hands it to
 * the open file and then to the listeners; with neither, an event is dropped before any
 * formatting. Both Emit overloads run the same template over one process-wide state. A failed
 * write closes the file until the next Open, while listeners go on receiving. Log lines are traced
 * too, so reporting an error re-enters this code, and that fixes the order of the steps after a
 * failed write.
 */
#include "engine/diag/Trace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "engine/content/RegularFile.h"
#include "engine/diag/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct TraceState {
    FILE* file = nullptr;
    // False for standard output, which Close must leave open for the rest of the process.
    bool ownsFile = false;
    // Close leaves it alone, since a write error is reported after the file has been closed.
    std::string path;
    bool failed = false;
    std::map<int, Trace::Listener> listeners;
    int nextListener = 1;
    std::string line; // reused buffer
};

TraceState& State() {
    static TraceState state;
    return state;
}

// The cases follow the order of the types in TraceValue, so a change to that variant has to be
// matched here. Doubles keep nine significant digits: 1234567.891 is written as 1234567.89, and
// 2.0 as 2.
void AppendValue(std::string& out, const TraceValue& value) {
    char buf[64];
    switch (value.index()) {
    case 0:
        out += '"';
        out += Trace::Escape(std::get<std::string>(value));
        out += '"';
        break;
    case 1:
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::get<int64_t>(value)));
        out += buf;
        break;
    case 2:
        std::snprintf(buf, sizeof buf, "%.9g", std::get<double>(value));
        out += buf;
        break;
    default:
        out += std::get<bool>(value) ? "true" : "false";
    }
}

template <class Fields>
void EmitImpl(std::string_view event, const Fields& fields) {
    TraceState& s = State();
    if (!s.file && s.listeners.empty()) return;
    std::string& out = s.line;
    out.clear();
    char buf[96];
    std::snprintf(buf, sizeof buf, "{\"frame\":%llu,\"time\":%.6f,\"event\":\"",
                  static_cast<unsigned long long>(Time::FrameCount()), Time::GameTime());
    out += buf;
    out += Trace::Escape(event);
    out += '"';
    // The duplicate search covers just the fields before this one, so the first of equal keys
    // wins: a=1 followed by a=2 writes a once, as 1.
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        // Plain names, not a structured binding: clang 14 lets no lambda capture one.
        const std::string_view key = field->first;
        const TraceValue& value = field->second;
        // One key once: JSON readers disagree on which of two equal keys counts.
        if (key == "frame" || key == "time" || key == "event" ||
            std::any_of(fields.begin(), field, [&](const TraceField& f) { return f.first == key; }))
            continue;
        out += ",\"";
        out += Trace::Escape(key);
        out += "\":";
        AppendValue(out, value);
    }
    out += '}';
    std::string writeError;
    if (s.file && (std::fputs(out.c_str(), s.file) < 0 || std::fputc('\n', s.file) == EOF || std::fflush(s.file) != 0)) {
        // Read before Close, whose fclose may change errno.
        writeError = std::strerror(errno);
        Trace::Close(); // before the log line, which is traced too
        s.failed = true;
    }
    // Listeners get the line even when writing it has just failed. The text is copied as well,
    // because a listener that emits an event clears the buffer behind `out`. A listener removed by
    // another during this loop is still called for this event.
    if (!s.listeners.empty()) {
        // Copy: a listener may remove itself.
        std::string copy = out;
        auto listeners = s.listeners;
        for (auto& [id, fn] : listeners) fn(event, copy);
    }
    if (!writeError.empty()) Log::Error("cannot write the trace to " + s.path + ": " + writeError);
}

} // namespace

// A path that cannot be opened gives false and a log line but leaves Failed false, as that reports
// write errors alone.
bool Trace::Open(const std::string& path) {
    Close();
    TraceState& s = State();
    s.failed = false;
    s.path = path == "-" ? "standard output" : path;
    if (path.empty()) return true;
    if (path == "-") {
        s.file = stdout;
        s.ownsFile = false;
        return true;
    }
    std::string error;
    s.file = RegularFile::OpenOutput(path, false, error);
    s.ownsFile = s.file != nullptr;
    if (!s.file) Log::Error("trace: cannot write " + path + ": " + error);
    return s.file != nullptr;
}

void Trace::Close() {
    TraceState& s = State();
    if (s.file && s.ownsFile) std::fclose(s.file);
    s.file = nullptr;
    s.ownsFile = false;
}

bool Trace::Failed() { return State().failed; }

bool Trace::Enabled() { return State().file != nullptr || !State().listeners.empty(); }

void Trace::Emit(std::string_view event, std::initializer_list<TraceField> fields) { EmitImpl(event, fields); }

void Trace::Emit(std::string_view event, const std::vector<TraceField>& fields) { EmitImpl(event, fields); }

// Ids count up from 1 and are not handed out again after a removal, so a stale id cannot remove a
// later listener.
int Trace::AddListener(Listener listener) {
    TraceState& s = State();
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Trace::RemoveListener(int id) { State().listeners.erase(id); }

std::string Trace::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that the bytes of a UTF-8 character (0x80 and up) are not taken for negative
    // values below 0x20; they pass through unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

} // namespace engine
