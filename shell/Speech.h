#pragma once
#include <memory>
#include <string>

#include "settings/Language.h"

namespace app {

// The system's text-to-speech, as the self-voicing uses it.
class Speech {
public:
    virtual ~Speech() = default;

    // Connects on the first call; false (and one log line saying why) when there is no speech.
    virtual bool Open() = 0;
    // Says `text` in a voice of `language`, cutting off whatever was being said.
    virtual void Say(const std::string& text, Language language) = 0;
    virtual void Stop() = 0;
    // Something is being said right now.
    virtual bool Speaking() const = 0;

    // speech-dispatcher on the desktop, the browser's speechSynthesis on the page; where the
    // game was built without either, one that is never available.
    static std::unique_ptr<Speech> ForPlatform();
};

} // namespace app
