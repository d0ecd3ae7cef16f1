#ifdef __EMSCRIPTEN__
// What the page's tests ask the running game from the browser's console: the game's own code
// paths, with answers the page can check against the browser's state.
#include <emscripten.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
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
#endif
