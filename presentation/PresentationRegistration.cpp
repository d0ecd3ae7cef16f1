// The presentation components scene files can name, and their fields.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "presentation/AudioController.h"

BUDDY_REGISTER_COMPONENT(AudioController, t) {
    t.Field("loopSources", &AudioController::loopSources)
        .Field("currentSFXMixer", &AudioController::currentSFXMixer)
        .Op("StopAllLoops", &AudioController::StopAllLoops)
        .Op("ResumeLoop", &AudioController::ResumeLoop)
        .Op("CancelFades", &AudioController::CancelFades)
        .Op("SetLoopPaused", &AudioController::SetLoopPaused)
        .Op("SetAllSoundsPaused", &AudioController::SetAllSoundsPaused);
}
