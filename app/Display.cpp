/*
 * Gives a headless run its display; any other run gets null and the reason in error.
 */
#include "app/Display.h"

#include "app/HeadlessDisplay.h"

namespace app {

std::unique_ptr<Display> Display::Open(const Options& options, std::string& error) {
    if (options.headless) return std::make_unique<HeadlessDisplay>();
    error = "a window is not available in this build yet; run with --headless";
    return nullptr;
}

} // namespace app
