/*
 * Checks that sound bytes are decoded by what they contain and that damaged input ends in an
 * AudioError beginning with the file's name. One shipped Ogg file serves as the good sample, and
 * the damaged inputs are partly cut or altered from it in memory. ErrorOf turns a decode into its
 * message, so a table of bad inputs can be checked in one loop. The recognised file extensions and
 * a path that does not exist are covered as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/audio/WavBytes.h"

using engine::AudioError;
using engine::SoundDecoder;

namespace {

// A small shipped Ogg Vorbis file, the fixture the damaged copies are made from.
std::vector<uint8_t> VoiceOgg() {
    std::ifstream in(std::string(BUDDY_TEST_CONTENT) + "/Audio/SFX/buddy_voice_1.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Returns an empty string when decoding succeeds. The callers look for a name at the front, so
// wrongly accepted input fails their check. An exception of another type is not caught and fails
// the test by itself.
std::string ErrorOf(const std::vector<uint8_t>& bytes, const std::string& name) {
    try {
        SoundDecoder::Decode(bytes, name);
    } catch (const AudioError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(SoundDecoder, TellsWavAndOggApartByTheirBytes) {
    // Both names carry the other format's extension, so a decoder that went by the name would fail
    // here.
    const auto wav = SoundDecoder::Decode(audiotest::MakeWav(audiotest::WavShape{.frames = 10}), "named.ogg");
    EXPECT_EQ(wav.Frames(), 10u);
    const std::vector<uint8_t> ogg = VoiceOgg();
    ASSERT_GT(ogg.size(), 1000u);
    const auto voice = SoundDecoder::Decode(ogg, "named.wav");
    EXPECT_EQ(voice.channels, 1);
    EXPECT_EQ(voice.sampleRate, 44100);
    EXPECT_EQ(voice.bitsPerSample, 16);
    // As long as its master, to the sample.
    EXPECT_EQ(voice.Frames(), 3175u);
}

TEST(SoundDecoder, DamagedFilesAreErrorsNamingTheFile) {
    const std::vector<uint8_t> ogg = VoiceOgg();
    // The copies below take the first 60 bytes and alter bytes up to 399, so a missing or tiny
    // fixture has to stop the test first.
    ASSERT_GT(ogg.size(), 1000u);
    std::vector<uint8_t> headerOnly(ogg.begin(), ogg.begin() + 60);
    std::vector<uint8_t> scrambled = ogg;
    // The first 40 bytes stay as they were, so the file still begins as an Ogg file and the fault
    // is met further in. XOR with a value other than zero changes each byte it touches.
    for (size_t i = 40; i < 400; ++i) scrambled[i] ^= 0x5a;
    const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    const std::vector<uint8_t> oggMagicOnly = {'O', 'g', 'g', 'S', 0, 0, 0, 0};
    const struct {
        const char* what;
        const std::vector<uint8_t>& bytes;
        const char* says;
    } cases[] = {
        {"neither format", text, "neither a WAV nor an Ogg Vorbis file"},
        {"nothing at all", {}, "neither a WAV nor an Ogg Vorbis file"},
        {"only the magic", oggMagicOnly, "Ogg Vorbis"},
        {"cut after the first page", headerOnly, "Ogg Vorbis"},
        {"scrambled headers", scrambled, "Vorbis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = ErrorOf(c.bytes, "Audio/SFX/bad.ogg");
        // rfind with position 0 can match only at the front, so this asks whether the message
        // starts with the name.
        EXPECT_EQ(error.rfind("Audio/SFX/bad.ogg: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(SoundDecoder, KnowsTheSoundExtensionsInAnyCase) {
    for (const char* name : {"a.wav", "a.ogg", "A.WAV", "munch#1.Ogg"}) EXPECT_TRUE(SoundDecoder::IsSoundFile(name)) << name;
    // A bare ".ogg" has no name before the dot, and "a.ogg.txt" ends in another extension; neither
    // counts.
    for (const char* name : {"a.png", ".ogg", "ogg", "a.ogg.txt", "a.oga"}) EXPECT_FALSE(SoundDecoder::IsSoundFile(name)) << name;
}

TEST(SoundDecoder, MissingFileIsAnErrorNamingIt) {
    const std::string path = (std::filesystem::temp_directory_path() / "buddy-no-such-sound.ogg").string();
    try {
        SoundDecoder::DecodeFile(path);
        FAIL();
    } catch (const AudioError& e) {
        // Here the whole path given is what the message must start with.
        EXPECT_EQ(std::string(e.what()).rfind(path, 0), 0u);
    }
}
