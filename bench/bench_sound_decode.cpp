// Decoding every sound the game ships, as the game does once at start: the Ogg Vorbis files
// against their WAV masters (tools/audio), which cost only a copy.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/SoundDecoder.h"

namespace {

namespace fs = std::filesystem;

// Every file of one extension below a folder, read into memory once.
std::vector<std::vector<uint8_t>> FilesBelow(const fs::path& root, const std::string& extension) {
    std::vector<std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != extension) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

void Decode(benchmark::State& state, const std::vector<std::vector<uint8_t>>& files) {
    size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& file : files) {
            const engine::PcmData pcm = engine::SoundDecoder::Decode(file, "bench");
            bytes += pcm.bytes.size();
            benchmark::DoNotOptimize(pcm.bytes.data());
        }
    }
    state.counters["files"] = double(files.size());
    state.SetBytesProcessed(int64_t(bytes));
}

void BM_DecodeShippedOgg(benchmark::State& state) {
    static const auto files = FilesBelow(fs::path(BUDDY_BENCH_CONTENT) / "Audio", ".ogg");
    Decode(state, files);
}
BENCHMARK(BM_DecodeShippedOgg)->Unit(benchmark::kMillisecond);

void BM_DecodeWavMasters(benchmark::State& state) {
    static const auto files = FilesBelow(fs::path(BUDDY_BENCH_CONTENT).parent_path() / "tools" / "audio", ".wav");
    Decode(state, files);
}
BENCHMARK(BM_DecodeWavMasters)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
