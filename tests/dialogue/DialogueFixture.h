#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "core/BuddyNameGenerator.h"
#include "core/GameStatus.h"
#include "core/Singleton.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/DialogueText.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/content/Assets.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

// A text box as the game has one: a canvas, a template label in it and the display beside it,
// with what the display raised written down by frame.
class DialogueFixture : public EngineFixture {
protected:
    // Not a divisor of any delay the tests use, so no wait ends on a rounding error.
    static constexpr double kStep = 0.03;

    struct Typed {
        uint64_t frame;
        int32_t index;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        Build();
    }

    // Builds the scene objects (again after a scene load).
    void Build() {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* templateObject = engine::GameObject::Create("Template", canvasObject);
        templateObject->GetTransform().SetLocalPosition({100, 50});
        templateObject->SetLayer(5);
        label = templateObject->AddComponent<engine::TextLabel>();
        label->SetSize({200, 60});
        engine::GameObject* managerObject = engine::GameObject::Create("Translator");
        manager = managerObject->AddComponent<TextTranslatorManager>();
        manager->language = Language::English;
        engine::GameObject* dialogueObject = engine::GameObject::Create("Dialogue");
        display = dialogueObject->AddComponent<DialogueText>();
        display->uiText = label;
        display->DisplayCharacter.AddListener([this](const std::u16string& message, int32_t index) {
            typed.push_back({engine::Time::FrameCount(), index});
            lastMessage = message;
        });
        display->CompletedLine.AddListener([this] { completed.push_back(engine::Time::FrameCount()); });
        display->EmotionChange.AddListener([this](Emotion e) { emotions.push_back(e); });
    }

    // Steps frames of kStep until the display stops playing; false if it never does.
    bool RunUntilIdle() { return StepUntil([&] { return !display->PlayingMessage(); }, 60, kStep) >= 0; }

    // Whole frames of kStep that a delay of `seconds` takes.
    static uint64_t Frames(double seconds) { return static_cast<uint64_t>(std::ceil(seconds / kStep - 1e-4)); }

    std::vector<int32_t> Indexes() const {
        std::vector<int32_t> out;
        for (const Typed& t : typed) out.push_back(t.index);
        return out;
    }
    int32_t Shown() const {
        int32_t n = 0;
        for (const auto& letter : display->SpawnedLetters()) n += letter && letter->gameObject().ActiveSelf();
        return n;
    }

    engine::TextLabel* label = nullptr;
    TextTranslatorManager* manager = nullptr;
    DialogueText* display = nullptr;
    std::vector<Typed> typed;
    std::vector<uint64_t> completed;
    std::vector<Emotion> emotions;
    std::u16string lastMessage;
};
