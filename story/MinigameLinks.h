#pragma once
#include <cstdint>

namespace engine {
class GameObject;
}

// What the story reads from the mini-games and asks of the buddy's ageing, in one place. The
// story switches the games on and off itself by activating their objects; here it reads their
// state and calls their operations. A piece that this build or the scene lacks reads as not done
// yet, so the story holds at the step that waits for it, as it would for a player who never plays.
class MinigameLinks {
public:
    MinigameLinks() = delete;

    // Balls caught by the thrower on `ballThrowerObject` (0 without one).
    static int32_t BallsCaught(const engine::GameObject* ballThrowerObject);
    // The feeding game's pile is empty (true without a feeding game: there is no pile).
    static bool NoFood();
    // Empties the feeding game's pile (nothing without one).
    static void ClearFood();
    // The battle on `rpgManagerObject` is over (false without one).
    static bool GameOver(const engine::GameObject* rpgManagerObject);
    // The buddy's dying pose (nothing without an ager).
    static void BuddyDie();
};
