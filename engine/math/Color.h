/*
 * A colour as four floats, with blending and conversion to bytes; the floats are stored unclamped,
 * and limits apply only when a channel is turned into a byte.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Linear RGBA in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    // "#RRGGBB" or "#RRGGBBAA"; nullopt when malformed.
    static std::optional<Color> FromHex(std::string_view hex);
    std::string ToHex() const;
    uint8_t R8() const { return To8(r); }
    uint8_t G8() const { return To8(g); }
    uint8_t B8() const { return To8(b); }
    uint8_t A8() const { return To8(a); }

private:
    // Clamps first, since casting an out-of-range float to uint8_t is undefined. Adding 0.5 rounds
    // to nearest: 0.5 gives 128, 1 gives 255.
    static uint8_t To8(float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
};

} // namespace engine
