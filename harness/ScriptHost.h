#pragma once
#include <string>

#include "engine/math/Vec2.h"

namespace app {

// What the script runner needs from the running game. The application implements it; tests use
// a fake. Every call happens before the engine runs the frame, never inside it.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Where the named scene object is drawn, in screen pixels with the origin at the window's
    // bottom-left. On failure gives false and a reason ("object not found", "not drawn").
    virtual bool LocateObject(const std::string& name, engine::Vec2& screenPixel, std::string& error) = 0;

    // Delivers a message from the host application to a scene object. arg is null when the
    // script gave none. False with a reason when it cannot be delivered.
    virtual bool SendHostMessage(const std::string& object, const std::string& method, const std::string* arg,
                                 std::string& error) = 0;

    // Asks for the picture of the frame about to run to be saved as a PNG file (a headless game
    // draws only such frames). False with a reason when no picture can be taken.
    virtual bool RequestScreenshot(const std::string& file, std::string& error) = 0;
    // Before the next frame: whether the requested picture was saved, with a reason when not.
    virtual bool FinishScreenshot(std::string& error) = 0;

    // Sets `playing` to whether a dialogue event is playing; false with a reason when the game
    // cannot tell.
    virtual bool QueryDialoguePlaying(bool& playing, std::string& error) = 0;

    // The script asked the game to quit (its `quit` command).
    virtual void RequestQuit() = 0;
};

} // namespace app
