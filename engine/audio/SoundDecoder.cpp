/*
 * Picks a decoder by the file's first four bytes, so a wrongly named file still decodes, while
 * IsSoundFile looks at the name alone. Unreadable and unrecognised files both end in an
 * AudioError.
 */
#include "engine/audio/SoundDecoder.h"

#include <cstring>

#include "engine/audio/AudioError.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/content/RegularFile.h"

namespace engine {
namespace {

// Only s is lowered, and only its ASCII letters, so end must be given in lower case.
bool EndsWithIgnoringCase(std::string_view s, std::string_view end) {
    if (s.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i) {
        char c = s[s.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != end[i]) return false;
    }
    return true;
}

} // namespace

bool SoundDecoder::IsSoundFile(std::string_view fileName) {
    // The length test asks for something before the extension: "a.WAV" passes, ".wav" does not.
    return fileName.size() > 4 && (EndsWithIgnoringCase(fileName, ".wav") || EndsWithIgnoringCase(fileName, ".ogg"));
}

PcmData SoundDecoder::Decode(std::span<const uint8_t> file, std::string_view name) {
    if (file.size() >= 4 && std::memcmp(file.data(), "OggS", 4) == 0) return VorbisDecoder::Decode(file, name);
    if (file.size() >= 4 && std::memcmp(file.data(), "RIFF", 4) == 0) return WavDecoder::Decode(file, name);
    throw AudioError(std::string(name) + ": neither a WAV nor an Ogg Vorbis file");
}

PcmData SoundDecoder::DecodeFile(const std::string& path) {
    RegularFile::Result file = RegularFile::Read(path);
    if (!file) throw AudioError(path + ": " + file.error);
    // The span only borrows the text in file, which lives until Decode returns.
    return Decode(std::span(reinterpret_cast<const uint8_t*>(file.text.data()), file.text.size()), path);
}

} // namespace engine
