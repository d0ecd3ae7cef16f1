#pragma once

// "Is the buddy dead?", for the folders below the one that keeps the death. The death handler
// gives its answer once, as the game's types are registered; without an answer the buddy lives.
class BuddyDeath {
public:
    BuddyDeath() = delete;

    static bool IsDead() { return answer_ != nullptr && answer_(); }
    static void SetAnswer(bool (*answer)()) { answer_ = answer; }

private:
    static inline bool (*answer_)() = nullptr;
};
