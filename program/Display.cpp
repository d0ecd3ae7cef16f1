/*
 * Hands every request for a display, headless or windowed, to WindowDisplay.
 */
#include "program/Display.h"

#include "program/WindowDisplay.h"

namespace app {

std::unique_ptr<Display> Display::Open(const Options& options, std::string& error) {
    return WindowDisplay::Open(options, error);
}

} // namespace app
