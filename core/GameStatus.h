#pragma once
#include <cstdint>

// Process-wide flags of one play-through. They live as long as the process, are never stored,
// and survive scene loads.
class GameStatus {
public:
    GameStatus() = delete;

    static inline bool pressedClearFoodButton = false;
    static inline bool shrunkWindow = false;
    static inline bool didHoliday = false;
    static inline int32_t buddyLevel = 1;
    static inline bool canUseHolidayCode = false;
    static inline bool usedHolidayCode = false;
    static inline bool isRPG = false;

    // Back to the start-up values (tests only: the game never resets them).
    static void ResetForTests();
};
