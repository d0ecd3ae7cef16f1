#pragma once
#include <string>
#include <string_view>

#include "engine/diag/Trace.h"

// A trace listener for as long as the object lives.
class TraceListener {
public:
    explicit TraceListener(engine::Trace::Listener listener) : id_(engine::Trace::AddListener(std::move(listener))) {}
    ~TraceListener() { engine::Trace::RemoveListener(id_); }
    TraceListener(const TraceListener&) = delete;
    TraceListener& operator=(const TraceListener&) = delete;

private:
    int id_ = 0;
};

// The text of a string field in a trace line, or "" without one.
inline std::string TraceField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const size_t at = line.rfind(key);
    if (at == std::string::npos) return {};
    std::string value;
    for (size_t i = at + key.size(); i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        value += line[i];
    }
    return value;
}
