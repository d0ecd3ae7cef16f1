#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The drawing order of sorting layers by name, back to front. "Default" is always known; content
// sets the full order once, and a name it did not list goes after the listed ones, in the order
// names are first seen.
class SortingLayers {
public:
    static void SetOrder(const std::vector<std::string>& backToFront);
    static int IndexOf(std::string_view name);
    static const std::vector<std::string>& Order();
};

} // namespace engine
