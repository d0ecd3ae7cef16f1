#pragma once
#include <string>
#include <vector>

namespace contract {
class GameContract;
}

namespace app {

// Every line the buddy started saying in this run, oldest first, as it was shown (in the
// language of that moment), as the game tells it.
class SessionHistory {
public:
    static constexpr size_t kMaxLines = 500;

    explicit SessionHistory(contract::GameContract& game);
    ~SessionHistory();
    SessionHistory(const SessionHistory&) = delete;
    SessionHistory& operator=(const SessionHistory&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    void Add(std::string line);
    // The newest line, said again in another language: it is listed as it was said last.
    void ReplaceNewest(std::string line);

private:
    contract::GameContract& game_;
    int listener_ = 0;
    std::vector<std::string> lines_;
};

} // namespace app
