#pragma once

namespace engine {

// What OpenAL Soft and the ALSA library print on standard error while they look for a sound
// device (ten lines where there is none, before the game's own clear line). Quieted unless the
// player asks OpenAL Soft for its messages with ALSOFT_LOGLEVEL, which then shows ALSA's too.
class SoundLibraryMessages {
public:
    // Before the first OpenAL call: OpenAL Soft reads its level once.
    static void QuietUnlessAsked();
};

} // namespace engine
