#pragma once
#include "app/Display.h"

namespace app {

// No window and no picture: what a headless run has while no renderer is built in.
class HeadlessDisplay : public Display {
public:
    void PumpEvents() override {}
    bool CloseRequested() const override { return false; }
    bool SaveScreenshot(const std::string& file, std::string& error) override;
    void Present() override {}
};

} // namespace app
