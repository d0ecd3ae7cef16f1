/*
 * Feeds the WAV decoder small files built in memory by MakeWav and checks both what it accepts and
 * how it refuses. A WavShape describes each file, including deliberate faults such as a false data
 * size or a missing chunk. Accepted files must give back the shape they were built from, while
 * refused ones must throw an AudioError that starts with the file name and says what is wrong.
 * Some tests edit the finished bytes by hand, and these depend on the fixed layout: a 12 byte RIFF
 * header, a 24 byte fmt chunk, then the data chunk at byte 36.
 */
#include <gtest/gtest.h>


#include "engine/audio/AudioError.h"
#include "engine/audio/WavDecoder.h"
#include "engine/audio/WavBytes.h"

using engine::AudioError;
using engine::WavDecoder;
using audiotest::MakeWav;
using audiotest::WavShape;

TEST(WavDecoder, DecodesPcmOfEverySupportedShape) {
    struct Case {
        int channels, bits, rate, frames;
        uint16_t tag;
        bool extraChunk;
    };
    const Case cases[] = {
        {1, 8, 8000, 80, 1, false},      {2, 8, 22050, 33, 1, false},  {1, 16, 44100, 441, 1, false},
        {2, 16, 48000, 480, 1, true},    {1, 16, 11025, 7, 0xFFFE, false},
    };
    for (const Case& c : cases) {
        // The trace names the shape, since each case decodes under the same file name.
        SCOPED_TRACE(testing::Message() << c.channels << "ch " << c.bits << "bit " << c.rate << "Hz");
        WavShape shape;
        shape.channels = c.channels;
        shape.bits = c.bits;
        shape.rate = c.rate;
        shape.frames = c.frames;
        shape.formatTag = c.tag;
        shape.extraChunkBefore = c.extraChunk;
        const auto pcm = WavDecoder::Decode(MakeWav(shape), "case.wav");
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.bitsPerSample, c.bits);
        EXPECT_EQ(pcm.sampleRate, c.rate);
        EXPECT_EQ(pcm.Frames(), size_t(c.frames));
        // For example, 441 frames at 44100 Hz must come out as 0.01 s.
        EXPECT_NEAR(pcm.Seconds(), double(c.frames) / c.rate, 1e-9);
        // First frame is the high half of the square wave.
        if (c.bits == 8) EXPECT_EQ(pcm.bytes[0], 192);
        else EXPECT_EQ(int16_t(pcm.bytes[0] | (pcm.bytes[1] << 8)), 16000);
    }
}

TEST(WavDecoder, RefusesWhatItCannotPlayNamingTheFile) {
    struct Case {
        const char* what;
        WavShape shape;
        const char* mentions;
    };
    // Starts from a default shape and applies one edit, so each case differs from a playable file
    // only in the fault it names.
    auto shape = [](auto edit) {
        WavShape s;
        edit(s);
        return s;
    };
    // A file without a data chunk and a file whose data chunk is empty get different messages. The
    // empty one is reported with its place: 12 + 24 = byte 36.
    const Case cases[] = {
        {"float samples", shape([](WavShape& s) { s.formatTag = 3; s.bits = 32; }), "format tag 3"},
        {"24-bit", shape([](WavShape& s) { s.bits = 24; }), "24-bit"},
        {"six channels", shape([](WavShape& s) { s.channels = 6; }), "6 channels"},
        {"wrong block size", shape([](WavShape& s) { s.blockAlign = 3; }), "block size"},
        {"no data", shape([](WavShape& s) { s.omitData = true; }), "no data chunk"},
        {"data before fmt", shape([](WavShape& s) { s.dataBeforeFmt = true; }), "before the fmt chunk"},
        {"truncated data", shape([](WavShape& s) { s.dataSizeLie = 1000; }), "runs past the end"},
        {"zero rate", shape([](WavShape& s) { s.rate = 0; }), "sample rate"},
        {"no samples", shape([](WavShape& s) { s.frames = 0; }), "data chunk at byte 36 holds no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            WavDecoder::Decode(MakeWav(c.shape), "Audio/SFX/bad.wav");
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const AudioError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("Audio/SFX/bad.wav: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }

    // Twelve bytes are as long as a RIFF header, so this has to be refused for its content and not
    // for its length.
    const std::vector<uint8_t> notWav = {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_THROW(WavDecoder::Decode(notWav, "x.ogg"), AudioError);
    EXPECT_THROW(WavDecoder::Decode({}, "empty.wav"), AudioError);
    // A chunk header cut short ends the walk; the missing data chunk is reported.
    auto cut = MakeWav(WavShape{});
    // 12 for the RIFF header, 8 + 16 for the fmt chunk and 4 for the name "data" make 40 bytes, so
    // the chunk's size field is gone.
    cut.resize(12 + 8 + 16 + 4);
    EXPECT_THROW(WavDecoder::Decode(cut, "cut.wav"), AudioError);
}

// A data chunk that ends inside a frame (here a 16-bit sound with an odd number of bytes) is a
// file cut or written wrong.
TEST(WavDecoder, APartFrameIsRefusedWithItsPosition) {
    // Ten mono 16-bit frames are 20 bytes of data; taking one away leaves 19, which is nine frames
    // and a half.
    auto bytes = MakeWav(WavShape{.bits = 16, .frames = 10});
    bytes.pop_back();
    // Sizes are little-endian, so the low byte alone turns 20 into 19. With the old size the chunk
    // would run past the end of the file, which is a different error from the one wanted here.
    bytes[40] = 19; // the data chunk's size, after RIFF 12 + fmt 24 + "data"
    bytes[4] -= 1;  // and the RIFF size
    try {
        WavDecoder::Decode(bytes, "odd.wav");
        FAIL() << "accepted";
    } catch (const AudioError& e) {
        EXPECT_NE(std::string(e.what()).find("byte 36 holds 19 bytes, not a whole number of 2-byte frames"),
                  std::string::npos) << e.what();
    }
}

TEST(WavDecoder, TruncatedChunkReportsItsPosition) {
    auto bytes = MakeWav(WavShape{.frames = 10, .dataSizeLie = 2});
    try {
        WavDecoder::Decode(bytes, "short.wav");
        FAIL();
    } catch (const AudioError& e) {
        // RIFF header 12 + fmt chunk 8 + 16: the data chunk starts at byte 36.
        EXPECT_NE(std::string(e.what()).find("'data' at byte 36"), std::string::npos) << e.what();
    }
}
