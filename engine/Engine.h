#pragma once
#include <functional>

namespace engine {

// One frame of the engine, and the places where subsystems (physics, animation, drawing, audio)
// plug in without the core knowing them.
//
// Order: pending starts -> fixed-step passes (0.02 s of game time each; after each pass the
// fixed-step hooks: physics and its contact events) -> pending starts -> update pass -> routines
// -> after-update hooks (animation) -> late pass -> draw hooks (only when a picture is wanted) ->
// end-of-frame routines -> delayed and pending destructions -> a pending scene load.
class Engine {
public:
    using Hook = std::function<void()>;
    enum class Stage { FixedStep, AfterFixedPass, AfterUpdate, AfterLate, Draw, EndOfFrame };

    // Hooks run in the order added within their stage.
    static int AddHook(Stage stage, Hook hook);
    static void RemoveHook(int id);

    // Input must already be fed for this frame. `drawWanted`: whether the frame draws a picture.
    static void RunFrame(double realDelta, bool drawWanted = true);

    static void RequestQuit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();

    // Calls every component's application-quit hook (once).
    static void NotifyApplicationQuit();
    // Tears down scenes and routines (tests, end of the app).
    static void Shutdown();
};

} // namespace engine
