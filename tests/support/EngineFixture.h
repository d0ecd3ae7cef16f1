#pragma once
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/ProcessState.h"

// The headless harness: a fresh, empty scene, and frames stepped with a fixed time step.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    // Called again inside a test, it starts over as a new process would.
    void SetUp() override {
        ResetProcessState();
        engine::SceneManager::LoadSceneNow("Test");
    }
    // The scene goes before the services a derived fixture shuts down after this.
    void TearDown() override { engine::Engine::Shutdown(); }

    // Opens the off-screen stand-in of a window, of the game's default size unless told.
    static bool OpenHeadlessWindow(int width = engine::Window::Options{}.width,
                                   int height = engine::Window::Options{}.height) {
        engine::Window::Options o;
        o.width = width;
        o.height = height;
        o.headless = true;
        return engine::Window::Open(o);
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
    // Steps until `done` holds; the game time then, or -1 when `seconds` pass first.
    template <class F>
    double StepUntil(F done, double seconds, double dt = kDt) {
        const double end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() < end) {
            if (done()) return engine::Time::GameTime();
            Step(1, dt);
        }
        return done() ? engine::Time::GameTime() : -1;
    }
};
