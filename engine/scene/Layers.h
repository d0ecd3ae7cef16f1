#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers by name. Layer 0 is "Default"; other names are given a number the first
// time they are asked for (content names layers freely).
class Layers {
public:
    static constexpr int kCount = 32;
    // -1 when all 32 are taken by other names.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static uint32_t Mask(std::initializer_list<std::string_view> names);
};

} // namespace engine
