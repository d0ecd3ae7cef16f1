#include "engine/input/KeyNames.h"

#include <string>

#include <SDL.h>

namespace engine {

bool KeyNames::IsKnown(std::string_view name) {
    if (name.empty()) return false;
    // SDL's name table is static data: no SDL_Init needed, so scripts are checked before start-up.
    return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

} // namespace engine
