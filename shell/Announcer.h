#pragma once
#include <memory>
#include <string>

#include "shell/Speech.h"
#include "settings/Language.h"

namespace contract {
class GameContract;
}

namespace app {

class PlayerSettings;

// Tells what the buddy says, and which button took the keyboard focus, to those who cannot see
// it: on the page always to the screen reader's live region, and with self-voicing on to the
// system's speech too (the voice blips are ducked while it speaks). Each line once, whole, in
// the language it was said in.
class Announcer {
public:
    Announcer(PlayerSettings& settings, contract::GameContract& game, std::unique_ptr<Speech> speech);
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // A text of the shell, in the language of the interface: the name of the button that took
    // the keyboard focus, the first key's hint.
    void Tell(const std::string& text);
    // Once a frame: connects the speech when self-voicing is turned on, and ducks the voice.
    void Update();
    // False once self-voicing was asked for and the platform had no speech.
    bool VoicingAvailable() const { return available_; }
    // V: self-voicing on or off (it says so when it comes on).
    void ToggleVoicing();

private:
    void Announce(const std::string& text, Language language);
    bool Voicing();

    PlayerSettings& settings_;
    contract::GameContract& game_;
    std::unique_ptr<Speech> speech_;
    int listener_ = 0;
    bool available_ = true;
    bool voicingBefore_ = false;
};

} // namespace app
