/*
 * Puts every flag back to its initial value in the header; a new flag needs a line here too.
 */
#include "core/GameStatus.h"

void GameStatus::ResetForTests() {
    pressedClearFoodButton = false;
    shrunkWindow = false;
    didHoliday = false;
    buddyLevel = 1;
    canUseHolidayCode = false;
    usedHolidayCode = false;
    isRPG = false;
}
