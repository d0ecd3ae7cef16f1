/*
 * Sets up what the minigame tests share: a headless window, audio, the test content folder and the
 * scene builder, in place before a scene is loaded. A trace listener turns dialogue, sound and
 * button events into plain lists, so tests can check what the game started without asking its
 * objects. A derived fixture calls SetUp first and then Load, which fills spawner.
 */
#pragma once
#include <gtest/gtest.h>
#include <memory>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "buddy/BuddyHandsController.h"
#include "buddy/DeathHandler.h"
#include "core/CustomCoroutine.h"
#include "core/GameStatus.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/diag/Trace.h"
#include "engine/random/Random.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "interaction/InteractionCursor.h"
#include "minigames/Ball.h"
#include "minigames/BallThrower.h"
#include "minigames/CatchBallInteractable.h"
#include "minigames/FoodSpawner.h"
#include "presentation/AudioController.h"
#include "support/EngineFixture.h"
#include "support/ScopedContentFolder.h"
#include "support/TraceListener.h"

// The game's own feeding and catch-ball scenes on the headless harness, with the dialogue lines
// and sounds they start written down from the trace.
class MinigameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TextTranslatorManager::SetLanguageOverride(Language::English);
        ASSERT_TRUE(OpenHeadlessWindow());
        engine::AudioSystem::Start(engine::AudioSettings{});
        content = std::make_unique<ScopedContentFolder>(BUDDY_TEST_CONTENT);
        engine::SceneManager::SetBuilder(engine::SceneLoader::BuildScene);
        // A button event is stored as name and state in one string, such as "Clear Food
        // Button:shown". Other events are ignored.
        trace = std::make_unique<TraceListener>([this](std::string_view event, const std::string& line) {
            if (event == "dialogue") dialogue.push_back(TraceField(line, "name"));
            if (event == "sound") sounds.push_back(TraceField(line, "id"));
            if (event == "button") buttons.push_back(TraceField(line, "name") + ":" + TraceField(line, "state"));
        });
    }
    void TearDown() override {
        // The listener goes first, so nothing traced during teardown lands in the lists. The
        // engine's own teardown then runs while audio, content and window are still up.
        trace.reset();
        EngineFixture::TearDown();
        engine::AudioSystem::Shutdown();
        content.reset();
        engine::Window::Close();
    }

    void Load(const char* scene, unsigned seed = 7) {
        // Seeded before the scene loads, so anything random during loading repeats as well.
        engine::Random::Seed(seed);
        engine::SceneManager::LoadSceneNow(scene);
        Step();
        // Taken anew on each load, since the previous scene's spawner must not be used after it.
        spawner = FoodSpawner::Instance();
    }

    static BallThrower* Thrower() {
        engine::GameObject* o = engine::GameObject::Find("Ball Thrower");
        return o ? o->GetComponent<BallThrower>() : nullptr;
    }
    int CountSound(const std::string& id) const {
        int n = 0;
        for (const auto& s : sounds) n += s == id;
        return n;
    }
    // Every live object of that name, active ones only.
    static std::vector<engine::GameObject*> Active(const std::string& name) {
        std::vector<engine::GameObject*> out;
        engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
            Collect(root, name, out);
            return true;
        });
        return out;
    }
    // Goes depth first, listing a parent before its children. A destroyed or inactive object ends
    // its branch, while a match is still searched for more of the same name below it.
    static void Collect(engine::GameObject& o, const std::string& name, std::vector<engine::GameObject*>& out) {
        if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
        if (o.Name() == name) out.push_back(&o);
        for (size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), name, out);
    }

    FoodSpawner* spawner = nullptr;
    std::vector<std::string> dialogue, sounds, buttons;
    // Held by pointers so that SetUp can create them once the engine is up and TearDown can end
    // them at its chosen points.
    std::unique_ptr<ScopedContentFolder> content;
    std::unique_ptr<TraceListener> trace;
};
