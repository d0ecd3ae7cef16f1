/*
 * Converts colours to and from "#" hex text with two digits per channel.
 */
#include "engine/math/Color.h"

#include <cstdio>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t parts[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            int d = (c >= '0' && c <= '9') ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return std::nullopt;
            // "80" runs 8, then 8 * 16 + 0 = 128, which becomes 128 / 255, about 0.502.
            v = v * 16 + d;
        }
        parts[i] = static_cast<uint8_t>(v);
    }
    return Color(parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f);
}

// Writes eight upper-case digits, alpha included: (1, 0.5, 0) gives "#FF8000FF".
std::string Color::ToHex() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", R8(), G8(), B8(), A8());
    return buf;
}

} // namespace engine
