#include "minigames/MinigameLinks.h"

#include <optional>
#include <typeindex>
#include <vector>

#include "dialogue/DialogueHandler.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/host/HostCalls.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "presentation/AudioController.h"
#include "presentation/AudioParams.h"

engine::AudioSource* MinigameLinks::PlaySound2D(std::string_view soundId, float volume, bool smallPitchVariation,
                                                bool looping) {
    AudioController* audio = AudioController::Instance();
    if (!audio) return nullptr;
    std::optional<AudioParams::Pitch> pitch;
    if (smallPitchVariation) pitch.emplace(AudioParams::Pitch::Variation::Small);
    return audio->PlaySound2D(soundId, volume, 0, pitch, std::nullopt, std::nullopt, std::nullopt, looping);
}

void MinigameLinks::AddDialogueEventToStack(const std::shared_ptr<DialogueEvent>& dialogueEvent) {
    if (!dialogueEvent) return;
    if (DialogueHandler* handler = DialogueHandler::Instance()) handler->AddDialogueEventToStack(dialogueEvent);
}

bool MinigameLinks::CallServiceOp(std::string_view typeName, std::string_view op) {
    const engine::TypeInfo* wanted = engine::ComponentRegistry::Find(typeName);
    const engine::OpInfo* operation = wanted ? wanted->FindOp(op) : nullptr;
    if (!operation || operation->argKind != 0) return false;
    engine::Component* target = nullptr;
    engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
        std::vector<engine::Component*> components;
        root.GetComponentsInChildren<engine::Component>(components, false);
        for (engine::Component* c : components) {
            // Components made in code carry no type record; their C++ type finds it.
            const engine::TypeInfo* type = c->Type() ? c->Type() : engine::ComponentRegistry::Find(std::type_index(typeid(*c)));
            if (c->Enabled() && type && type->IsA(*wanted)) {
                target = c;
                return false;
            }
        }
        return true;
    });
    if (!target) return false;
    operation->invoke(target, {});
    return true;
}

void MinigameLinks::AddHat() { CallServiceOp("DeathHandler", "AddHat"); }
void MinigameLinks::ShowDeadHoliday() { CallServiceOp("DeathHandler", "ShowDeadHoliday"); }
void MinigameLinks::UnlockBagel() { CallServiceOp("FoodSpawner", "UnlockBagel"); }
void MinigameLinks::UnlockBurger() { CallServiceOp("FoodSpawner", "UnlockBurger"); }

void MinigameLinks::ShowBeatenAD() { engine::HostCalls::Call("BeatenAD"); }

std::string MinigameLinks::Translate(std::string_view key) { return TextTranslatorManager::Get(key); }
