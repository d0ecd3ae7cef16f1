#ifdef __EMSCRIPTEN__
// What the page's tests ask the running game from the browser's console: the game's own code
// paths, with answers the page can check against the browser's state.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "harness/ObjectLookup.h"
#include "presentation/AudioController.h"

// Plays the sound effect `ball_land` as the game does, muffled or not, and gives the OpenAL
// source it plays on (0 when nothing plays), whose gain the page reads from Web Audio.
extern "C" EMSCRIPTEN_KEEPALIVE int buddy_probe_sound(int muffled) {
    AudioController* audio = AudioController::Instance();
    if (!audio || !engine::AudioSystem::Running()) return 0;
    SoundRequest request;
    if (muffled) {
        AudioParams::Distortion distortion;
        distortion.muffled = true;
        request.distortion = distortion;
    }
    engine::AudioSource* source = audio->PlaySound2D("ball_land", request);
    if (!source) return 0;
    return static_cast<int>(engine::AudioSystem::Instance().Voices().SourceId(source->Voice()));
}

// Where the object named in Module.probeName is drawn, as a script's `pointer-to` finds it: 1 with
// Module.probeAnswer = [x, y] in screen pixels from the bottom-left of the canvas's drawing
// buffer, or 0 with the reason in Module.probeAnswer.
extern "C" EMSCRIPTEN_KEEPALIVE int buddy_probe_screen_point() {
    char* name = reinterpret_cast<char*>(EM_ASM_INT({ return allocateUTF8(String(Module['probeName'])); }));
    engine::Vec2 at;
    std::string error;
    const bool found = app::ObjectLookup::ScreenPoint(name, at, error);
    std::free(name);
    if (found) EM_ASM({ Module['probeAnswer'] = new Array($0, $1); }, at.x, at.y);
    else EM_ASM({ Module['probeAnswer'] = UTF8ToString($0); }, error.c_str());
    return found ? 1 : 0;
}

// Every drawn object named Module.probeName (several balls in the air and on the floor): how many,
// with Module.probeAnswer = [x0, y0, x1, y1, ...] as above.
extern "C" EMSCRIPTEN_KEEPALIVE int buddy_probe_screen_points() {
    char* name = reinterpret_cast<char*>(EM_ASM_INT({ return allocateUTF8(String(Module['probeName'])); }));
    const std::vector<engine::Vec2> points = app::ObjectLookup::ScreenPoints(name);
    std::free(name);
    EM_ASM({ Module['probeAnswer'] = []; });
    for (const engine::Vec2& at : points) EM_ASM({ Module['probeAnswer'].push($0, $1); }, at.x, at.y);
    return static_cast<int>(points.size());
}
#endif
