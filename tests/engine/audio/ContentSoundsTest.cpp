#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundDecoder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<double> Samples(const PcmData& pcm) {
    std::vector<double> out(pcm.bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        int16_t v;
        std::memcpy(&v, &pcm.bytes[2 * i], 2);
        out[i] = v / 32768.0;
    }
    return out;
}

double RmsDb(const std::vector<double>& x) {
    double sum = 0;
    for (double v : x) sum += v * v;
    return 10 * std::log10(sum / double(x.size()));
}

// The sample step from the last sample to the first, as a loop plays it, and the file's 99th
// percentile step between neighbours: a seam louder than nearly every step inside is a click.
struct Seam {
    double joint = 0;
    double p99 = 0;
};

Seam SeamOf(const std::vector<double>& x) {
    std::vector<double> steps(x.size() - 1);
    for (size_t i = 1; i < x.size(); ++i) steps[i - 1] = std::abs(x[i] - x[i - 1]);
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    return {std::abs(x.front() - x.back()), steps[steps.size() * 99 / 100]};
}

} // namespace

// Every sound the game ships must be one the engine plays.
TEST(ContentSounds, EveryShippedSoundLoadsAsAClip) {
    AudioSystem::Start(AudioSettings{});
    int count = 0;
    for (const char* folder : {"Audio/SFX", "Audio/Loops"}) {
        const fs::path dir = fs::path(BUDDY_TEST_CONTENT) / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!SoundDecoder::IsSoundFile(entry.path().filename().string())) continue;
            SCOPED_TRACE(entry.path().string());
            std::shared_ptr<AudioClip> clip;
            EXPECT_NO_THROW(clip = AudioClip::Load(entry.path().string()));
            if (!clip) continue;
            EXPECT_GT(clip->Length(), 0.0f);
            EXPECT_TRUE(clip->Playable());
            EXPECT_TRUE(AudioSystem::Instance().Voices().Play(clip, {}));
            ++count;
        }
    }
    AudioSystem::Shutdown();
    if (count == 0) GTEST_SKIP() << "no sounds in the content folder yet";
}

// The game ships each sound as Ogg Vorbis, encoded from the generator's WAV master. Heard as the
// master: the same length to the sample (loop points stay where they are), the same loudness
// within 0.5 dB, and where the piece loops, a seam no louder a step than the steps inside it.
TEST(ContentSounds, EachEncodedSoundMatchesItsMaster) {
    const fs::path masters = fs::path(BUDDY_TEST_CONTENT).parent_path() / "tools" / "audio";
    int count = 0;
    for (const char* folder : {"SFX", "Loops"}) {
        for (const auto& entry : fs::directory_iterator(masters / folder)) {
            if (entry.path().extension() != ".wav") continue;
            const std::string name = entry.path().stem().string();
            const fs::path shipped = fs::path(BUDDY_TEST_CONTENT) / "Audio" / folder / (name + ".ogg");
            SCOPED_TRACE(shipped.string());
            ASSERT_TRUE(fs::exists(shipped)) << "the master " << entry.path() << " has no encoded file";
            const PcmData master = SoundDecoder::DecodeFile(entry.path().string());
            const PcmData encoded = SoundDecoder::DecodeFile(shipped.string());
            EXPECT_EQ(encoded.channels, master.channels);
            EXPECT_EQ(encoded.sampleRate, master.sampleRate);
            ASSERT_EQ(encoded.Frames(), master.Frames());
            const std::vector<double> a = Samples(master), b = Samples(encoded);
            EXPECT_NEAR(RmsDb(b), RmsDb(a), 0.5);
            const bool loops = std::string(folder) == "Loops" || name == "rpg_track";
            if (loops) {
                const Seam seam = SeamOf(b);
                EXPECT_LE(seam.joint, seam.p99) << "a click at the loop's seam";
            }
            ++count;
        }
    }
    EXPECT_GT(count, 0);
}
