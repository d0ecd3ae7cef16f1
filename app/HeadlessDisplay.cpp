/*
 * Refuses every screenshot, returning false with a one-line reason that names the file.
 */
#include "app/HeadlessDisplay.h"

namespace app {

bool HeadlessDisplay::SaveScreenshot(const std::string& file, std::string& error) {
    error = "cannot save " + file + ": screenshots are not available yet (no renderer in this build)";
    return false;
}

} // namespace app
