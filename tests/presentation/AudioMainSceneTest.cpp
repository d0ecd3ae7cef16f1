/*
 * Runs the shipped Main scene with audio started and checks that its controller plays known clips
 * and that the same controller and music survive a scene reload. The fixture stores the text of
 * each "sound" trace event, so the test counts played clips by searching those lines. Audio,
 * content folder and scene builder have to be set up before the scene loads, as SetUp does.
 */
#include <gtest/gtest.h>
#include <memory>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/diag/Trace.h"
#include "engine/scene/GameObject.h"
#include "presentation/AudioController.h"
#include "support/EngineFixture.h"
#include "support/ScopedContentFolder.h"
#include "support/TraceListener.h"

namespace {

class AudioMainSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSystem::Start(engine::AudioSettings{});
        content = std::make_unique<ScopedContentFolder>(BUDDY_TEST_CONTENT);
        engine::SceneManager::SetBuilder(engine::SceneLoader::BuildScene);
        // The callback holds this and writes to sounds, so TearDown drops the listener first,
        // before the engine and audio shut down.
        trace = std::make_unique<TraceListener>([this](std::string_view event, const std::string& line) {
            if (event == "sound") sounds.push_back(line);
        });
    }
    void TearDown() override {
        trace.reset();
        EngineFixture::TearDown();
        engine::AudioSystem::Shutdown();
        content.reset();
    }
    // Counts matching lines, not matches: the comparison adds 1 or 0 per line, so a line holding
    // the text twice still counts once.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& line : sounds) n += line.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<ScopedContentFolder> content;
    std::unique_ptr<TraceListener> trace;
    std::vector<std::string> sounds;
};

} // namespace

TEST_F(AudioMainSceneTest, TheMainSceneControllerPlaysTheGamesSoundsAndOutlivesReloads) {
    engine::SceneManager::LoadSceneNow("Main");
    AudioController* controller = AudioController::Instance();
    // ASSERT ends the test on null, because the following lines use the pointer.
    ASSERT_TRUE(controller);
    engine::AudioSource* music = controller->BaseLoopSource();
    ASSERT_TRUE(music);
    ASSERT_TRUE(controller->GetLoopSource(1));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Clip()->Name(), "room_calm");

    // Every id the game asks for is in the shipped library.
    for (const char* id : {"button_mouseover", "button_press_chunk", "button_press", "buddy_voice_1", "ball_land",
                           "ball_caught", "rpg_track", "rpg_crit", "enemy_die", "awww", "rpg_levelup",
                           "promo_success", "promo_fail", "broken_hum", "rowboat"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(controller->GetAudioClip(id));
    }
    engine::AudioSource* voice = controller->PlaySound2D("buddy_voice_1", {.pitch = AudioParams::Pitch(0.95f, 1.05f),
                                                                          .repetition = AudioParams::Repetition(0.075f, "")});
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->MixerGroup(), "SFX");
    Step();
    EXPECT_EQ(Count(R"("id":"buddy_voice_1")"), 1);
    // This is the baseline for the same count after the reload: one start from loading the scene,
    // and still one later if the music was never restarted.
    EXPECT_EQ(Count(R"("id":"room_calm")"), 1);

    engine::SceneManager::ReloadActiveScene();
    Step(2);
    EXPECT_EQ(AudioController::Instance(), controller);
    EXPECT_EQ(controller->BaseLoopSource(), music);
    EXPECT_TRUE(music->IsPlaying());
    // The reloaded scene's own controller and its music went at once: the room music did not restart.
    EXPECT_EQ(Count(R"("id":"room_calm")"), 1);
    int controllers = 0;
    // Adds 1 for each root object that carries a controller, so a second one left behind by the
    // reload would give 2.
    engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
        controllers += root.GetComponent<AudioController>() != nullptr;
        return true;
    });
    EXPECT_EQ(controllers, 1);
}
