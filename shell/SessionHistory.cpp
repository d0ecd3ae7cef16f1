#include "shell/SessionHistory.h"

#include "dialogue/LineShown.h"

namespace app {

SessionHistory::SessionHistory() {
    listener_ = LineShown::Signal().AddListener([this](const ShownLine& line) {
        if (line.again) ReplaceNewest(line.text);
        else Add(line.text);
    });
}

SessionHistory::~SessionHistory() { LineShown::Signal().RemoveListener(listener_); }

void SessionHistory::Add(std::string line) {
    lines_.push_back(std::move(line));
    if (lines_.size() > kMaxLines) lines_.erase(lines_.begin());
}

void SessionHistory::ReplaceNewest(std::string line) {
    if (lines_.empty()) Add(std::move(line));
    else lines_.back() = std::move(line);
}

} // namespace app
