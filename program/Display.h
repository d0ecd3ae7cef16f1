#pragma once
#include <memory>
#include <string>

#include "program/Options.h"

namespace app {

// What the main loop needs of the screen: window events in, the drawn picture out.
class Display {
public:
    virtual ~Display() = default;

    // The display the options ask for, or null with a reason.
    static std::unique_ptr<Display> Open(const Options& options, std::string& error);

    // Feeds this frame's window events to engine::Input. Called after Input::BeginFrame.
    virtual void PumpEvents() = 0;
    // The user closed the window.
    virtual bool CloseRequested() const = 0;
    // Saves the frame just drawn as a PNG file; false with a reason.
    virtual bool SaveScreenshot(const std::string& file, std::string& error) = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;
    // Sleeps until a window event arrives (left for PumpEvents) or `seconds` have passed.
    virtual void WaitForInput(double seconds) = 0;
};

} // namespace app
