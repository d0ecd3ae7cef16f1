// A long piece played from its compressed bytes is heard exactly as the same piece decoded whole
// into one buffer: across loop seams, stops, pauses, seeks and pitch changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VorbisDecoder.h"

using namespace engine;

namespace {

// A file that cannot be opened leaves the stream failed, so the iterators meet at once and the
// result is an empty vector. Callers take empty as "not there" and skip, so a missing file is not
// reported as a fault here.
std::vector<uint8_t> ReadContent(const char* path) {
    std::ifstream in(std::filesystem::path(BUDDY_TEST_CONTENT) / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only Mix, Seek and Pitch read `value`; the other kinds leave it at 0.
struct Step {
    enum Kind { Play, Mix, Pause, Unpause, Stop, Seek, Pitch } kind;
    double value = 0; // seconds to mix or seek to (negative: from the end), or the pitch
};

struct Heard {
    std::vector<int16_t> samples;
    float time = 0;
    bool owned = false;
};

// Runs the steps on a fresh null output: the clip is made on it by `make`.
template <class Make>
Heard Listen(Make make, bool loop, const std::vector<Step>& steps) {
    AudioSettings settings;
    settings.output = AudioSettings::Output::Null;
    settings.voices = 4;
    AudioSystem& audio = AudioSystem::Start(settings);
    // Made only after Start, since a clip needs the running audio system. That is why the caller
    // hands over a function and not a finished clip.
    const std::shared_ptr<AudioClip> clip = make();
    AudioSourcePool& pool = audio.Voices();
    Heard heard;
    VoiceHandle voice;
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Play: voice = pool.Play(clip, {.loop = loop}); break;
        case Step::Pause: pool.Pause(voice); break;
        case Step::Unpause: pool.Unpause(voice); break;
        case Step::Stop: pool.Stop(voice); break;
        case Step::Pitch: pool.SetPitch(voice, float(step.value)); break;
        // A negative value counts back from the end: -0.4 on a 10 second clip seeks to 9.6. Zero
        // is the start, not the end.
        case Step::Seek: pool.SetTime(voice, float(step.value >= 0 ? step.value : clip->Length() + step.value)); break;
        // The count is cut to whole frames: 0.5 s gives 30 updates and 1.5 s gives 90. Both runs
        // of a case get the same steps, so a dropped part of a frame shortens them equally.
        case Step::Mix:
            // In frame-sized steps, as the frame loop does; each mixes less than one block.
            for (int frame = 0; frame < int(step.value * 60); ++frame) {
                audio.Update(1.0 / 60);
                // The mix is copied out after each update because the next one brings another.
                // Updates made while the voice is paused or stopped are kept too, so the two runs
                // stay aligned in time.
                const auto& mixed = audio.Device().LastMix();
                heard.samples.insert(heard.samples.end(), mixed.begin(), mixed.end());
            }
            break;
        }
    }
    // Time and ownership are asked of the pool before Shutdown, while the system it belongs to is
    // still up.
    heard.time = pool.Time(voice);
    heard.owned = pool.Owns(voice);
    AudioSystem::Shutdown();
    return heard;
}

} // namespace

TEST(AudioStream, StreamedPieceSoundsAsTheWholeDecodedPiece) {
    const std::vector<uint8_t> file = ReadContent("Audio/Loops/holiday_waves.ogg");
    if (file.empty()) GTEST_SKIP() << "no holiday_waves.ogg in the content folder";
    const char* name = "Audio/Loops/holiday_waves.ogg";
    // Frames divided by 22050 are seconds only for a piece at that rate. The first case mixes 3 *
    // length + 1.5 seconds from the start, so it passes the seam at one, two and three lengths and
    // ends 1.5 seconds into the fourth pass.
    const double length = double(VorbisDecoder::Decode(file, name).Frames()) / 22050;
    using S = Step;
    struct Case {
        const char* what;
        bool loop;
        std::vector<Step> steps;
    } cases[] = {
        {"a loop crossing its seam three times", true, {{S::Play}, {S::Mix, 3 * length + 1.5}}},
        {"stopped and played again", true, {{S::Play}, {S::Mix, 2}, {S::Stop}, {S::Mix, 0.5}, {S::Play}, {S::Mix, 1}}},
        {"paused and played on", true, {{S::Play}, {S::Mix, 1}, {S::Pause}, {S::Mix, 0.5}, {S::Unpause}, {S::Mix, 1}}},
        {"moved near the end while paused, then over the seam", true,
         {{S::Play}, {S::Mix, 0.5}, {S::Pause}, {S::Seek, -0.4}, {S::Unpause}, {S::Mix, 1}}},
        {"faster across the seam", true, {{S::Play}, {S::Seek, -1}, {S::Pitch, 1.37}, {S::Mix, 2}}},
        {"played once to its end", false, {{S::Play}, {S::Seek, -1}, {S::Mix, 1.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Heard streamed = Listen([&] { return AudioClip::FromFile(file, name); }, c.loop, c.steps);
        const Heard whole = Listen(
            [&] { return AudioClip::FromPcm(AudioClip::NameFromPath(name), VorbisDecoder::Decode(file, name)); }, c.loop,
            c.steps);
        // Must be fatal: the search below indexes the streamed samples up to the size of the whole
        // ones.
        ASSERT_EQ(streamed.samples.size(), whole.samples.size());
        // Finds only the first mismatch, so a slip early in the piece gives one message and not
        // one per sample. Samples are interleaved stereo, so index 2001 is reported as frame 1000.
        size_t first = 0;
        while (first < whole.samples.size() && streamed.samples[first] == whole.samples[first]) ++first;
        EXPECT_EQ(first, whole.samples.size()) << "the first difference at stereo frame " << first / 2;
        // Positions may differ by two frames at 22050 Hz, about 0.00009 s, while the samples above
        // must be equal.
        EXPECT_NEAR(streamed.time, whole.time, 2.0 / 22050);
        EXPECT_EQ(streamed.owned, whole.owned);
    }
}

TEST(AudioStream, OnlyLongOggPiecesStream) {
    AudioSystem::Start(AudioSettings{});
    for (const char* path : {"Audio/Loops/room_calm.ogg", "Audio/SFX/rowboat.ogg", "Audio/SFX/ball_land.ogg"}) {
        SCOPED_TRACE(path);
        const std::vector<uint8_t> file = ReadContent(path);
        if (file.empty()) continue;
        const auto clip = AudioClip::FromFile(file, path);
        // The limit itself counts as short: a clip of exactly kStreamAfterSeconds is expected in a
        // buffer.
        const bool isLong = clip->Length() > AudioClip::kStreamAfterSeconds;
        EXPECT_EQ(clip->Streamed(), isLong);
        // A streamed clip has no buffer of its own and reports 0, yet its sample count must still
        // be that of the full decode.
        EXPECT_EQ(clip->Buffer() != 0, !isLong);
        EXPECT_EQ(clip->Samples(), VorbisDecoder::Decode(file, path).Frames());
    }
    AudioSystem::Shutdown();
}
