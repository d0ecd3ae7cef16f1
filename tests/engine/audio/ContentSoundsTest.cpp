/*
 * Loads and plays each .wav file in the two content folders, so a file that the decoder or the
 * audio system refuses fails with its path. With no sound loaded the test is skipped instead of
 * passing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

using namespace engine;
namespace fs = std::filesystem;

// Every sound the game ships must be one the engine plays.
TEST(ContentSounds, EveryShippedWavLoadsAsAClip) {
    AudioSystem::Start(AudioSettings{});
    int count = 0;
    for (const char* folder : {"Audio/SFX", "Audio/Loops"}) {
        const fs::path dir = fs::path(BUDDY_TEST_CONTENT) / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".wav") continue;
            SCOPED_TRACE(entry.path().string());
            std::shared_ptr<AudioClip> clip;
            // A file that throws is recorded as a failure and leaves clip null, so the loop goes
            // on to the next one.
            EXPECT_NO_THROW(clip = AudioClip::Load(entry.path().string()));
            if (!clip) continue;
            EXPECT_GT(clip->Length(), 0.0f);
            EXPECT_NE(clip->Buffer(), 0u);
            EXPECT_TRUE(AudioSystem::Instance().Voices().Play(clip, {}));
            ++count;
        }
    }
    // Comes before the skip, because GTEST_SKIP returns from the test.
    AudioSystem::Shutdown();
    if (count == 0) GTEST_SKIP() << "no sounds in the content folder yet";
}
