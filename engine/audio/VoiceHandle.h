#pragma once
#include <cstdint>

namespace engine {

// Names one play of a pooled voice. Once the voice has been given to another sound (or freed
// after it stopped) the generation no longer matches and the handle reads as stopped.
struct VoiceHandle {
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
    uint32_t slot = kNoSlot;
    uint32_t generation = 0;
    uint32_t pool = 0; // which pool gave it: a handle from before an audio restart names nothing

    explicit operator bool() const { return slot != kNoSlot; }
    bool operator==(const VoiceHandle&) const = default;
};

} // namespace engine
