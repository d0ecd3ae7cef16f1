#pragma once
// A controller over a small content folder of generated sounds, on the null audio output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavBytes.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/diag/Trace.h"
#include "engine/scene/GameObject.h"
#include "presentation/AudioController.h"
#include "support/EngineFixture.h"

class AudioControllerFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSystem::Start(engine::AudioSettings{});
        previousRoot_ = engine::ContentFolder::Instance().Root();
        root_ = std::filesystem::temp_directory_path() /
                ("buddy_audioctl_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Audio/SFX");
        std::filesystem::create_directories(root_ / "Audio/Loops");
        for (const char* name : {"x#1", "x#2", "solo#1", "ball_land", "button_mouseover"}) Sfx(name, 0.25);
        Sfx("one_second", 1.0);
        Sfx("two_seconds", 2.0);
        Loop("calm", 10.0);
        Loop("waves", 4.0);
        // Not sounds: the folder lists every file, the controller takes the WAVs only.
        std::ofstream(root_ / "Audio/SFX/notes.txt") << "not a sound";
        engine::ContentFolder::Instance().SetRoot(root_);
        engine::Assets::Clear();
        listener_ = engine::Trace::AddListener([this](std::string_view event, const std::string& line) {
            if (event == "sound") sounds.push_back(line);
            if (event == "log") logs.push_back(line);
        });
    }

    void TearDown() override {
        engine::Trace::RemoveListener(listener_);
        EngineFixture::TearDown();
        engine::Assets::Clear();
        engine::AudioSystem::Shutdown();
        engine::ContentFolder::Instance().SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    void Sfx(const std::string& name, double seconds) { Write("Audio/SFX/" + name + ".wav", seconds); }
    void Loop(const std::string& name, double seconds) { Write("Audio/Loops/" + name + ".wav", seconds); }
    void Write(const std::string& path, double seconds) {
        audiotest::WavShape shape;
        shape.frames = int(seconds * 44100);
        const std::vector<uint8_t> bytes = audiotest::MakeWav(shape);
        std::ofstream(root_ / path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // The controller as the scene places it: its object with two loop channels below it.
    AudioController* MakeController(const std::string& name = "Audio Controller") {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* controller = object->AddComponent<AudioController>();
        controller->currentSFXMixer = "SFX";
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* child = engine::GameObject::Create("Loop Source " + std::to_string(i), object);
            auto* source = child->AddComponent<engine::AudioSource>();
            source->SetLoop(true);
            source->SetMixerGroup("Music");
            controller->loopSources.emplace_back(source);
        }
        return controller;
    }

    std::filesystem::path root_, previousRoot_;
    int listener_ = 0;
    std::vector<std::string> sounds;
    std::vector<std::string> logs;
};
