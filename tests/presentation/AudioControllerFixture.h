/*
 * Gives audio tests a running engine, an audio system and a temporary folder of generated WAVs,
 * and collects trace lines for them to read. SetUp fills the folder before content is pointed at
 * it; a test then calls MakeController to build the controller with its two loop channels. Sound
 * events and log lines land in sounds and logs while the listener lives.
 */
#pragma once
// A controller over a small content folder of generated sounds, on the null audio output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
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
#include "support/ScopedContentFolder.h"
#include "support/TempFolder.h"
#include "support/TraceListener.h"

class AudioControllerFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSystem::Start(engine::AudioSettings{});
        temp_ = std::make_unique<TempFolder>("buddy-audioctl");
        root_ = temp_->Root();
        std::filesystem::create_directories(root_ / "Audio/SFX");
        std::filesystem::create_directories(root_ / "Audio/Loops");
        // The part before # is the prefix for random picks: x has two variations, solo just one.
        for (const char* name : {"x#1", "x#2", "solo#1", "ball_land", "button_mouseover"}) Sfx(name, 0.25);
        Sfx("one_second", 1.0);
        Sfx("two_seconds", 2.0);
        Loop("calm", 10.0);
        Loop("waves", 4.0);
        // Not sounds: the folder lists every file, the controller takes the WAVs only.
        std::ofstream(root_ / "Audio/SFX/notes.txt") << "not a sound";
        content_ = std::make_unique<ScopedContentFolder>(root_);
        trace = std::make_unique<TraceListener>([this](std::string_view event, const std::string& line) {
            if (event == "sound") sounds.push_back(line);
            if (event == "log") logs.push_back(line);
        });
    }

    void TearDown() override {
        // The listener goes first because its callback writes into this fixture. The engine is
        // taken down while content and audio still exist, and the temporary folder goes last,
        // after the content root that points to it.
        trace.reset();
        EngineFixture::TearDown();
        content_.reset();
        engine::AudioSystem::Shutdown();
        temp_.reset();
    }

    void Sfx(const std::string& name, double seconds) { Write("Audio/SFX/" + name + ".wav", seconds); }
    void Loop(const std::string& name, double seconds) { Write("Audio/Loops/" + name + ".wav", seconds); }
    void Write(const std::string& path, double seconds) {
        audiotest::WavShape shape;
        // 0.25 s becomes 11025 frames. The rate itself is not set here, so 44100 has to match the
        // one WavShape starts with, or lengths in seconds would be off.
        shape.frames = int(seconds * 44100);
        const std::vector<uint8_t> bytes = audiotest::MakeWav(shape);
        // Binary mode keeps the bytes as they are, and the unnamed stream closes at the end of the
        // statement, so the file is complete before a controller reads it.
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
            // Order matters: the first source becomes loop index 0, the base loop, and the second
            // index 1.
            controller->loopSources.emplace_back(source);
        }
        return controller;
    }

    std::unique_ptr<TempFolder> temp_;
    std::unique_ptr<ScopedContentFolder> content_;
    std::filesystem::path root_;
    std::unique_ptr<TraceListener> trace;
    std::vector<std::string> sounds;
    std::vector<std::string> logs;
};
