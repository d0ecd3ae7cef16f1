/*
 * Maps layer names to slot numbers and bit masks through one shared table, built on first use.
 * Looking up an unknown name claims a slot, so NameToLayer and Mask can both change the table.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    // New names start at slot 8, so the unnamed slots below it are never handed out.
    for (int i = 8; i < kCount; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // Names that got no slot are left out. Default and UI give 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

} // namespace engine
