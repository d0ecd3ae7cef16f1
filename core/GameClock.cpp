/*
 * Advances the game time every managed update and derives rounded minutes and whole hours from it.
 */
#include "core/GameClock.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/time/Time.h"

int32_t GameClock::Minutes() const {
    float minutes = Timer() / 60.0f;
    return static_cast<int32_t>(std::nearbyint(minutes)); // halves to the even neighbour
}

int32_t GameClock::Hours() const { return static_cast<int32_t>(std::floor(static_cast<float>(Minutes()) / 60.0f)); }

void GameClock::Start() { engine::Time::SetTargetFrameRate(60); }

void GameClock::ManagedUpdate() {
    using engine::Input;
    timer += engine::Time::DeltaTime();
    bool chord = Input::KeyHeld("Left Shift") && Input::KeyHeld("Left Ctrl");
    if (chord && Input::KeyPressed("H")) timer += 3600;
    if (chord && Input::KeyPressed("M")) timer += 60;
}
