/*
 * Connects a host message to the window: Awake registers the handler, which parses the text and
 * passes a valid size on to the window.
 */
#include "presentation/ScreenResizeListener.h"

#include <string>

#include "engine/diag/Log.h"
#include "engine/host/HostMessages.h"
#include "engine/render/Window.h"

using namespace engine;

void ScreenResizeListener::Awake() {
    HostMessages::Register(this, "SetScreenSize", [this](const std::string& arg) { SetScreenSize(arg); });
}

void ScreenResizeListener::SetScreenSize(const std::string& size) {
    int width = 0, height = 0;
    if (!Window::ParseSize(size, width, height)) {
        Log::Error("SetScreenSize: '" + size + "' is not WIDTHxHEIGHT");
        return;
    }
    // Without a window, a valid size is dropped silently.
    if (Window* window = Window::Instance()) window->Resize(width, height);
}
