#pragma once
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The quit evasion's small window, and the promise to give the window back. It lives on an object
// of the scene that survives loads, so the window is restored however the scene that shrank it
// ends: the pointer coming back over the window, or the scene reloaded or left before that.
class ShrunkWindow : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr int SMALL_WIDTH = 300;
    static constexpr int SMALL_HEIGHT = 160;
    // Scaled game seconds between the shrinking and `afterDelay`.
    static constexpr float DELAY = 0.1f;

    // Shrinks the window and sets GameStatus::shrunkWindow. After DELAY `afterDelay` runs, then,
    // as soon as the pointer is over the window, the window is restored and `onPointerBack` runs.
    // Both run only while `owner` lives; once it is gone the window is restored at the next check
    // and nothing of the owner's runs.
    static void Shrink(engine::Object* owner, Action afterDelay, Action onPointerBack);

    // The window given back (DeathHandler::RestoreShrunkWindow), nothing left waiting.
    static void Restore();

    // Whether a shrink is waiting to be undone.
    static bool Pending() { return static_cast<bool>(instance); }

private:
    engine::Routine Watch(engine::Ref<engine::Object> owner, Action afterDelay, Action onPointerBack);
    static void SetResolution(int width, int height);

    static inline engine::Ref<ShrunkWindow> instance;
};
