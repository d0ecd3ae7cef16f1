/*
 * Listens to the game for as long as it lives and keeps the shown lines: a line shown again
 * replaces the newest, any other is added.
 */
#include "shell/SessionHistory.h"

#include "contract/GameContract.h"

namespace app {

SessionHistory::SessionHistory(contract::GameContract& game) : game_(game) {
    // The listener holds this, so the destructor has to remove it, and the game must outlive the
    // history.
    listener_ = game_.AddLineListener([this](const contract::ShownLine& line) {
        if (line.again) ReplaceNewest(line.text);
        else Add(line.text);
    });
}

SessionHistory::~SessionHistory() { game_.RemoveLineListener(listener_); }

void SessionHistory::Add(std::string line) {
    lines_.push_back(std::move(line));
    if (lines_.size() > kMaxLines) lines_.erase(lines_.begin());
}

void SessionHistory::ReplaceNewest(std::string line) {
    if (lines_.empty()) Add(std::move(line));
    else lines_.back() = std::move(line);
}

} // namespace app
