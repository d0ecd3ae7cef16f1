#pragma once
#include <string>

#include "engine/scene/Component.h"

// Takes the host's report of a new screen size, the host message "SetScreenSize" with
// "WIDTHxHEIGHT" (what a phone's rotation sends), and resizes the window to it; the resolution
// setter picks the new format on the next frame. Desktop scripts resize the window this way.
class ScreenResizeListener : public engine::Component {
public:
    void Awake() override;
    // Malformed or non-positive sizes are logged and ignored.
    void SetScreenSize(const std::string& size);
};
