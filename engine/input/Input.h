#pragma once
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"

namespace engine {

// Pointer and keyboard state as the game reads it during a frame. One code path feeds it: the
// window's SDL events and the script runner both call the Feed functions before the frame runs.
// Key names are SDL key names ("Space", "Return", "Q", "Left Shift").
class Input {
public:
    // Pointer position in screen pixels, origin at the window's bottom-left.
    static Vec2 PointerPosition();
    static bool PointerInWindow();
    // Both edges of one frame are kept: a press and its release inside one frame (a quick tap)
    // read as PointerDown and PointerUp in that frame, and PointerHeld false.
    static bool PointerDown(); // went down this frame
    static bool PointerHeld();
    static bool PointerUp(); // went up this frame

    // Whoever acts on this frame's press (a button, an interactable) claims it, so that what
    // reacts to a press on nothing (finishing the typed line) leaves it alone. Read it after the
    // update pass, where the claims are made. Cleared each frame.
    static void ClaimPointerDown();
    static bool PointerDownClaimed();

    static bool KeyHeld(std::string_view name);
    static bool KeyPressed(std::string_view name);  // went down this frame
    static int KeyPresses(std::string_view name);   // how many times it went down this frame
    static bool KeyReleased(std::string_view name); // went up this frame
    // UTF-8 characters typed this frame.
    static const std::string& TypedText();
    // Any key or the pointer button went down this frame.
    static bool AnyKeyDown();
    // Wheel steps this frame: positive away from the player (up).
    static int WheelSteps();
    // The pointer last moved or pressed by a finger on a touch screen, not by a mouse: hints
    // say "tap", the cursor's sprite hides, presses pick with a larger area.
    static bool Touching();

    // The rest of this frame reads no new input: no edges, no typed text, nothing held, and the
    // pointer where the last frame that read input left it. What covers the game (its pause menu)
    // calls it after reading the frame's input itself; the next BeginFrame ends it.
    static void Withhold();
    static bool Withheld();

    // A text field that takes the typing (its window open) holds this, so that keys which are
    // shortcuts elsewhere ("Q") are only letters. The owner releases it when the field closes.
    static void TakeTyping(const void* field);
    static void ReleaseTyping(const void* field);
    static bool TypingTaken();

    // --- feeding (window events, script runner) ---
    // Clears the per-frame edges; called once at the start of each frame, before feeding.
    static void BeginFrame();
    static void FeedPointerPosition(Vec2 screenPixels);
    static void FeedPointerInWindow(bool inside);
    static void FeedPointerButton(bool down);
    static void FeedKey(std::string_view name, bool down);
    static void FeedText(std::string_view utf8);
    static void FeedWheel(int steps);
    // Where the pointer's last motion or press came from (see Touching).
    static void FeedTouch(bool touch);
    // Releases everything (focus lost, tests).
    static void Reset();
};

} // namespace engine
