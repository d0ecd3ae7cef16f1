#pragma once
#include <string>
#include <string_view>


namespace engine {
class AudioSource;
}

// The mini-games' calls into services that other parts of the game own: sounds, hats,
// the holiday display, new foods, advertisements and translated texts. Each call lives here, one
// small function apiece, so the battle and its windows never care how a service is reached.
// A scene without the service leaves the call out quietly.
class MinigameLinks {
public:
    MinigameLinks() = delete;

    // A 2D sound by id through the audio controller, at `volume`, with the small pitch variation
    // (0.9 to 1.1) when asked, looping when asked. Gives the playing source, or nullptr when
    // nothing plays (no controller, an unknown id). A looping source lives until its object is
    // destroyed.
    static engine::AudioSource* PlaySound2D(std::string_view soundId, float volume, bool smallPitchVariation = false,
                                            bool looping = false);

    // The crown code's hats, and the dead buddy's holiday display.
    static void AddHat();
    static void ShowDeadHoliday();
    // The two foods the promo codes unlock.
    static void UnlockBagel();
    static void UnlockBurger();
    // The advertisement after a lost battle, without a completion action.
    static void ShowBeatenAD();

    // The text of a dictionary key in the current language.
    static std::string Translate(std::string_view key);
};
