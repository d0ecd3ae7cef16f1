#pragma once

namespace app {

// The version the build was made with ("0.1.0").
const char* Version();

} // namespace app
