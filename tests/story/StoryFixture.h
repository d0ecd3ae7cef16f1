#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../dialogue/DialogueFixture.h"
#include "buddy/BuddyHandsController.h"
#include "buddy/DeathHandler.h"
#include "core/GameClock.h"
#include "engine/physics/BoxCollider2D.h"
#include "interaction/InteractionCursor.h"
#include "interaction/UIButton.h"
#include "support/TempDataFolder.h"

// A dialogue box with its handler, a clock, a death handler, a still cursor the test moves by
// hand, and a data folder of its own: what the story's links talk to.
class StoryFixture : public DialogueFixture {
protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        data = std::make_unique<TempDataFolder>();
        handler = engine::GameObject::Create("Dialogue Handler")->AddComponent<DialogueHandler>();
        handler->dialogueText = display;
        clock = engine::GameObject::Create("Game Clock")->AddComponent<GameClock>();
        death = engine::GameObject::Create("Death Handler")->AddComponent<DeathHandler>();
        cursor = engine::GameObject::Create("Cursor")->AddComponent<InteractionCursor>();
        cursor->SetEnabled(false); // stays where the test puts it
    }
    void TearDown() override {
        data.reset();
        DialogueFixture::TearDown();
    }

    // An event of `lines` short lines (none: it ends as soon as it starts).
    static std::shared_ptr<DialogueEvent> Event(const std::string& name, int lines = 1) {
        auto e = std::make_shared<DialogueEvent>();
        e->SetName(name);
        std::vector<std::string> text(static_cast<size_t>(lines), "Hm.");
        e->SetLines(Language::English, text);
        e->SetLines(Language::Chinese, text);
        return e;
    }
    static std::vector<std::shared_ptr<DialogueEvent>> Events(const std::string& prefix, int count, int lines = 1) {
        std::vector<std::shared_ptr<DialogueEvent>> out;
        for (int i = 0; i < count; ++i) out.push_back(Event(prefix + std::to_string(i), lines));
        return out;
    }

    // A button without a visual: shown or hidden is whether its collider is on.
    UIButton* AddButton(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::BoxCollider2D>();
        auto* b = object->AddComponent<UIButton>();
        b->playEffects = false;
        return b;
    }
    static bool Shown(const UIButton* b) { return b->CollisionEnabled(); }

    // The name of the event on top of the handler's stack, or "".
    std::string Current() const {
        auto e = handler->CurrentEvent();
        return e ? e->Name() : std::string();
    }

    void MoveCursorTo(engine::Vec2 p) { cursor->transform().SetPosition(p); }

    std::unique_ptr<TempDataFolder> data;
    DialogueHandler* handler = nullptr;
    GameClock* clock = nullptr;
    DeathHandler* death = nullptr;
    InteractionCursor* cursor = nullptr;
};
