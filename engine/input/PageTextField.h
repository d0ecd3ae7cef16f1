#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"

namespace engine {

// The web page's own text field, for a window that takes typed text: while it is open it has the
// page's focus, so a phone's keyboard comes up and an input method composes into it (a
// composition arrives whole when it ends). The field is invisible; the game draws its own.
// Without a page (the desktop, the tests) every call does nothing and nothing ever arrives.
class PageTextField {
public:
    // Opens the field holding `text` (all of it selected when `selected`), at most maxUnits
    // 16-bit units long, and gives it the focus; screen readers name it `label`.
    static void Open(std::string_view text, bool selected, int maxUnits, std::string_view label);
    // Puts `text` in the open field when it holds something else (the caret goes to the end).
    static void Set(std::string_view text);
    static void Close();
    // Gives the open field the focus again (a press on the window: the phone's keyboard is back).
    static void Focus();

    // What the player made of the field's text since the last call, when it changed.
    static std::optional<std::string> TakeText();
    // The keyboard's Enter (Go, Send) since the last call.
    static bool TakeSubmit();
    // Escape in the field since the last call.
    static bool TakeCancel();

    // Whether a tap at a screen pixel (from the bottom-left, as the pointer reports it) will give
    // the field the focus: one that opens the window, or lands on the open window. The page asks
    // it inside the tap's own handler and focuses the field there, as a phone's browser raises its
    // keyboard only for a focus within the tap; the game's Open or Focus follows in its next
    // frame. The window that takes typing sets it while it is there (an empty one: no tap does).
    static void SetTapFocuses(std::function<bool(Vec2 screenPixel)> test);
    static bool TapFocuses(Vec2 screenPixel);
};

} // namespace engine
