/*
 * Keeps one list of layer names in which a name's position is its drawing order. IndexOf appends a
 * name it does not know, and SetOrder replaces the list, so an index should not be kept across
 * SetOrder.
 */
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
} // namespace

void SortingLayers::SetOrder(const std::vector<std::string>& backToFront) {
    auto& names = Names();
    names = backToFront;
    bool hasDefault = false;
    for (const auto& n : names) hasDefault = hasDefault || n == "Default";
    // {"Back", "Front"} becomes Default 0, Back 1, Front 2.
    if (!hasDefault) names.insert(names.begin(), "Default");
}

int SortingLayers::IndexOf(std::string_view name) {
    if (name.empty()) name = "Default";
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    names.emplace_back(name);
    return int(names.size()) - 1;
}

const std::vector<std::string>& SortingLayers::Order() { return Names(); }

} // namespace engine
