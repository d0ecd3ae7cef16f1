#pragma once
#include <memory>

#include "program/Display.h"

namespace app {

// The engine's window, or for a headless run its off-screen stand-in of the same size, with the
// renderer installed on it.
class WindowDisplay : public Display {
public:
    // Null with a reason when the window cannot be opened.
    static std::unique_ptr<WindowDisplay> Open(const Options& options, std::string& error);
    ~WindowDisplay() override;

    void PumpEvents() override;
    bool CloseRequested() const override;
    bool SaveScreenshot(const std::string& file, std::string& error) override;
    void Present() override;
    void WaitForInput(double seconds) override;

private:
    explicit WindowDisplay(bool headless) : headless_(headless) {}
    bool headless_;
    bool shownOnce_ = false;
};

} // namespace app
