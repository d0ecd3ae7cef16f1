#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buddy/BuddyAger.h"
#include "buddy/BuddyHandsController.h"
#include "buddy/DeathHandler.h"
#include "core/CustomCoroutine.h"
#include "core/GameClock.h"
#include "core/GameStatus.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/diag/Trace.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "support/ScopedContentFolder.h"
#include "support/TempDataFolder.h"
#include "support/TraceListener.h"

// The game's main scene, started the way the game starts it, over a fresh data folder; every
// trace event is kept as (event, line).
class BuddyStartFixture : public EngineFixture {
protected:
    struct Traced {
        std::string event;
        std::string line;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        data = std::make_unique<TempDataFolder>();
        ASSERT_TRUE(OpenHeadlessWindow());
        engine::AudioSystem::Start(engine::AudioSettings{});
        content = std::make_unique<ScopedContentFolder>(std::string(BUDDY_TEST_FIXTURES) + "/../../content");
        trace = std::make_unique<TraceListener>(
            [this](std::string_view event, const std::string& line) { traced.push_back({std::string(event), line}); });
    }
    void TearDown() override {
        trace.reset();
        EngineFixture::TearDown();
        content.reset();
        engine::AudioSystem::Shutdown();
        engine::Window::Close();
        data.reset();
    }

    // Loads the main scene as the game does (a reload builds it again) and runs its first frame.
    void StartBuddyScene() {
        engine::SceneManager::SetBuilder(&engine::SceneLoader::BuildScene);
        engine::SceneManager::LoadSceneNow("Main");
        Step();
    }

    static engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }
    static engine::GameObject* Find(const char* path) { return engine::GameObject::Find(path); }
    static bool Shown(const char* path) {
        engine::GameObject* o = Find(path);
        return o != nullptr && o->ActiveInHierarchy();
    }

    // Lines of one event, in order.
    std::vector<std::string> Lines(std::string_view event) const {
        std::vector<std::string> lines;
        for (const Traced& t : traced)
            if (t.event == event) lines.push_back(t.line);
        return lines;
    }
    static bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }
    // Host calls asking for the rebirth video (the scene asks the host other things as it starts).
    size_t RebornRequests() const {
        size_t n = 0;
        for (const std::string& line : Lines("host")) n += Has(line, "\"method\":\"RebornVideo\"");
        return n;
    }

    std::unique_ptr<TempDataFolder> data;
    std::unique_ptr<ScopedContentFolder> content;
    std::vector<Traced> traced;
    std::unique_ptr<TraceListener> trace;
};
