/*
 * Forwards each mini-game request to the service that carries it out. The sound, hat, holiday and
 * food calls look their instance up at the moment of the call and do nothing without one, so no
 * pointer is kept here; the advertisement and translation calls go straight through without such a
 * test.
 */
#include "minigames/MinigameLinks.h"

#include "bridge/ADManager.h"
#include "buddy/DeathHandler.h"
#include "dialogue/TextTranslatorManager.h"
#include "minigames/FoodSpawner.h"
#include "presentation/AudioController.h"
#include "presentation/AudioParams.h"

engine::AudioSource* MinigameLinks::PlaySound2D(std::string_view soundId, float volume, bool smallPitchVariation,
                                                bool looping) {
    AudioController* audio = AudioController::Instance();
    if (!audio) return nullptr;
    SoundRequest request{.volume = volume, .looping = looping};
    // Without the small variation the request's pitch is left unset rather than given a neutral
    // value.
    if (smallPitchVariation) request.pitch.emplace(AudioParams::Pitch::Variation::Small);
    return audio->PlaySound2D(soundId, request);
}

void MinigameLinks::AddHat() {
    if (DeathHandler* death = DeathHandler::Instance()) death->AddHat();
}
void MinigameLinks::ShowDeadHoliday() {
    if (DeathHandler* death = DeathHandler::Instance()) death->ShowDeadHoliday();
}
void MinigameLinks::UnlockBagel() {
    if (FoodSpawner* food = FoodSpawner::Instance()) food->UnlockBagel();
}
void MinigameLinks::UnlockBurger() {
    if (FoodSpawner* food = FoodSpawner::Instance()) food->UnlockBurger();
}

void MinigameLinks::ShowBeatenAD() { ADManager::ShowAD(ADManager::ADName::BeatenAD); }

std::string MinigameLinks::Translate(std::string_view key) { return TextTranslatorManager::Get(key); }
