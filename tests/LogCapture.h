/*
 * Listens to the trace for its own lifetime and gathers the lines of error events, so that a test
 * can provoke errors and then look for their text.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"

// Collects the error lines logged while it lives, and keeps them off standard error.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetQuiet(true);
        id_ = engine::Trace::AddListener([this](std::string_view event, const std::string& line) {
            if (event == "error") errors.push_back(line);
        });
    }
    ~LogCapture() {
        engine::Trace::RemoveListener(id_);
        engine::Log::SetQuiet(false);
    }
    // The listener holds this object's address, and a copy would remove the same id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool AnyErrorContains(std::string_view text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;

private:
    int id_ = 0;
};
