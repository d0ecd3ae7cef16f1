/*
 * Looks up OpenAL's filter functions at run time, for code that first asks Available().
 */
#include "engine/audio/EfxApi.h"

namespace engine {

EfxApi EfxApi::Load(bool deviceHasEfx) {
    EfxApi api;
    if (!deviceHasEfx) return api;
    api.genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    api.deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    api.filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    api.filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    // One missing function empties the whole table, so no caller meets a partly filled one.
    if (!api.Available()) api = EfxApi{};
    return api;
}

} // namespace engine
