#include "minigames/MinigameLinks.h"

#include <memory>

#include "dialogue/TextTranslatorManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/host/HostCalls.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

// Until the audio controller is part of the game, sounds play on their own short-lived objects,
// the way the controller plays them.
engine::AudioSource* MinigameLinks::PlaySound2D(std::string_view soundId, float volume, bool smallPitchVariation,
                                                bool looping) {
    const std::string path = "Audio/SFX/" + std::string(soundId) + ".wav";
    if (soundId.empty() || !engine::ContentFolder::Instance().Exists(path)) return nullptr;
    std::shared_ptr<engine::AudioClip> clip;
    try {
        clip = engine::Assets::Load<engine::AudioClip>(path);
    } catch (const std::exception&) {
        return nullptr; // a missing or broken sound plays nothing
    }
    if (!clip) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("Audio_" + clip->Name());
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetVolume(volume);
    const float pitch = smallPitchVariation ? engine::Random::Range(0.9f, 1.1f) : 1.0f;
    source->SetPitch(pitch);
    source->SetLoop(looping);
    source->Play();
    if (!looping) engine::Object::Destroy(object, clip->Length() / pitch + 0.1f);
    return source;
}

// The dialogue handler joins here once the game has one; remarks are quiet until then.
void MinigameLinks::AddDialogueEventToStack(const std::string&) {}

// The hats, the holiday display and the foods belong to the death handler and the feeding game;
// they join here as those land.
void MinigameLinks::AddHat() {}
void MinigameLinks::ShowDeadHoliday() {}
void MinigameLinks::UnlockBagel() {}
void MinigameLinks::UnlockBurger() {}

void MinigameLinks::ShowBeatenAD() { engine::HostCalls::Call("BeatenAD"); }

std::string MinigameLinks::Translate(std::string_view key) {
    return TextTranslatorManager::Get(key, Language::English);
}
