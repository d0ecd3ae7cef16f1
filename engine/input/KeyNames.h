#pragma once
#include <string_view>

namespace engine {

// The key names the window reports (SDL key names such as "Space", "Return", "Left Shift").
class KeyNames {
public:
    // True when the name (any letter case) names a key.
    static bool IsKnown(std::string_view name);
};

} // namespace engine
