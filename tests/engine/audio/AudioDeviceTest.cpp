/*
 * Tests which output the audio system opens, what it falls back to, what a wave recording holds
 * and how clips are loaded. The system is one shared instance: Start creates it from settings, and
 * Instance creates one with the null output if none is running. Each test ends with Shutdown, so
 * the next one can start with its own settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/audio/SoundDecoder.h"
#include "support/EnvVar.h"
#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(AudioDevice, WaveOutputRecordsWhatPlays) {
    const fs::path path = fs::temp_directory_path() / "buddy-audio-wave-test.wav";
    AudioSettings settings;
    settings.output = AudioSettings::Output::Wave;
    settings.wavePath = path.string();
    auto& system = AudioSystem::Start(settings);
    EXPECT_EQ(system.Device().Output(), AudioSettings::Output::Wave);
    system.Voices().Play(audiotest::Tone("a", 0.2), {});
    // Thirty updates of 1/60 s make half a second, which at 44100 frames a second is the 22050
    // frames expected below.
    for (int i = 0; i < 30; ++i) system.Update(1.0 / 60);
    // Readable while still open: the header is kept current.
    const PcmData recorded = SoundDecoder::DecodeFile(path.string());
    EXPECT_EQ(recorded.channels, 2);
    EXPECT_EQ(recorded.sampleRate, 44100);
    EXPECT_EQ(recorded.Frames(), 22050u);
    // The loudest sample of a stretch of the recording: the 0.2 s tone, then silence.
    auto peak = [&](size_t fromFrame, size_t toFrame) {
        int loudest = 0;
        // Frames hold two interleaved samples of two bytes each, so frame f begins at sample 2f
        // and byte 4f. The second condition stops the loop at the end of a short recording.
        for (size_t i = fromFrame * 2; i < toFrame * 2 && i * 2 + 1 < recorded.bytes.size(); ++i) {
            // The low byte comes first, and the cast to 16 bits brings back the sign.
            const auto sample = int16_t(recorded.bytes[i * 2] | (recorded.bytes[i * 2 + 1] << 8));
            loudest = std::max(loudest, std::abs(int(sample)));
        }
        return loudest;
    };
    // The tone lasts 0.2 s, or 8820 frames. The first stretch ends before that and the second
    // starts well after it, so the exact frame where the tone stops does not matter.
    EXPECT_GT(peak(0, 8000), 1000);
    EXPECT_EQ(peak(10000, 22050), 0);
    // The system comes down before the file is removed, as it still has it open for writing.
    AudioSystem::Shutdown();
    fs::remove(path);
}

TEST(AudioDevice, UnwritableWaveFileFallsBackToTheNullOutput) {
    AudioSettings settings;
    settings.output = AudioSettings::Output::Wave;
    // The folder does not exist, so the file cannot be created. The output reported afterwards is
    // the one in use, not the one asked for.
    settings.wavePath = "/nonexistent-folder/out.wav";
    auto& system = AudioSystem::Start(settings);
    EXPECT_TRUE(system.Device().Ready());
    EXPECT_EQ(system.Device().Output(), AudioSettings::Output::Null);
    AudioSystem::Shutdown();
}

TEST(AudioDevice, TheSoundDeviceOrItsFallbackAlwaysOpens) {
    // On a machine without a sound card this is the fallback to the null output. What the sound
    // server's client keeps for itself (without a runtime folder, a folder in /tmp) stays in the
    // test's own folder.
    TempFolder own;
    // The folder is declared before the two variables and so is destroyed after them: it exists
    // for as long as they point to it.
    EnvVar runtime("XDG_RUNTIME_DIR", own.Root().c_str());
    EnvVar config("XDG_CONFIG_HOME", own.Root().c_str());
    AudioSettings settings;
    settings.output = AudioSettings::Output::Device;
    auto& system = AudioSystem::Start(settings);
    EXPECT_TRUE(system.Device().Ready());
    EXPECT_TRUE(system.Voices().Play(audiotest::Tone("a", 0.1), {}));
    AudioSystem::Shutdown();
}

TEST(AudioDevice, FirstUseWithoutStartGetsTheNullOutput) {
    // Makes the test independent of what ran before it. Shutdown may also be called when nothing
    // is running.
    AudioSystem::Shutdown();
    EXPECT_FALSE(AudioSystem::Running());
    EXPECT_EQ(AudioSystem::Instance().Device().Output(), AudioSettings::Output::Null);
    AudioSystem::Shutdown();
}

TEST(AudioClip, LoadsByPathAndNamesItselfAfterTheFile) {
    AudioSettings settings;
    // The system has to run before a clip is loaded, as the clip gets an audio buffer, checked
    // below.
    AudioSystem::Start(settings);
    const fs::path dir = fs::temp_directory_path() / "buddy-audio-clip-test";
    fs::create_directories(dir);
    audiotest::WavShape shape;
    shape.channels = 2;
    shape.rate = 22050;
    shape.frames = 11025;
    audiotest::WriteFile((dir / "step#2.wav").string(), audiotest::MakeWav(shape));
    const auto clip = AudioClip::Load((dir / "step#2.wav").string());
    // Only the folder and the extension are dropped; the # stays in the name.
    EXPECT_EQ(clip->Name(), "step#2");
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    // Samples counts frames and not single channel values: 11025 for this stereo file, which at
    // 22050 a second gives the length of 0.5 s.
    EXPECT_EQ(clip->Samples(), 11025u);
    EXPECT_NE(clip->Buffer(), 0u);

    // Four bytes are too few for a WAV header. The error must name the file as well as the reason.
    audiotest::WriteFile((dir / "broken.wav").string(), {'R', 'I', 'F', 'F'});
    try {
        AudioClip::Load((dir / "broken.wav").string());
        // Reached only if the load does not throw.
        FAIL();
    } catch (const AudioError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.wav: not a WAV file"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
    AudioSystem::Shutdown();
}
