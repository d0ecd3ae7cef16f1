#pragma once
#include <gtest/gtest.h>

#include "core/FrameLoopManager.h"
#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

// The headless harness: a fresh, empty scene, and frames stepped with a fixed time step.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Engine::Shutdown();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::SceneManager::SetBuilder(nullptr);
        FrameLoopManager::ResetForTests(); // a test that quit leaves the loop shut down
        engine::SceneManager::LoadSceneNow("Test");
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::SceneManager::SetBuilder(nullptr);
        engine::Time::Reset();
    }

    void Step(int frames = 1, double dt = kDt) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            engine::Engine::RunFrame(dt, false);
        }
    }
    // Steps until `seconds` of game time have passed.
    void StepSeconds(double seconds, double dt = kDt) {
        double end = engine::Time::GameTime() + seconds - 1e-9;
        while (engine::Time::GameTime() < end) Step(1, dt);
    }
};
