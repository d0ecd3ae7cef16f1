#pragma once
#include <AL/al.h>
#include "engine/audio/AlExtensions.h"

namespace engine {

// The EFX filter entry points, which OpenAL only hands out at run time. Loaded once per context;
// Available() is false when the device lacks ALC_EXT_EFX, and then filters are simply not applied.
struct EfxApi {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;

    bool Available() const { return genFilters && deleteFilters && filteri && filterf; }
    // Needs the device's context to be current.
    static EfxApi Load(bool deviceHasEfx);
};

} // namespace engine
