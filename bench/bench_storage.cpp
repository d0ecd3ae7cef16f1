// Cost of the key-value store as the game uses it: a committed write (the death mark, the
// holiday flag) and reads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/diag/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// A temporary folder for one benchmark, removed when it ends.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string. If it
        // fails, path_ stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "buddy-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The empty check skips a folder that was never created, and the error_code overload
        // reports failure without throwing from a destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_CommittedIntWrite(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it: the store is gone before its
    // folder is removed.
    ScratchFolder folder;
    engine::KeyValueStore store(folder.Path());
    if (!store.IsOpen()) {
        state.SkipWithError("store did not open");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        // The value grows with each pass (0, 1, 2...), so no write repeats the one before it.
        if (!store.SetInt("Holiday", value++)) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_CommittedIntWrite)->Unit(benchmark::kMicrosecond);

void BM_Read1000(benchmark::State& state) {
    ScratchFolder folder;
    engine::KeyValueStore store(folder.Path());
    if (!store.IsOpen() || !store.SetInt("Dead", 1) || !store.SetInt("Holiday", 0)) {
        state.SkipWithError("store did not open");
        return;
    }
    for (auto _ : state) {
        int sum = 0;
        // Odd i reads "Dead" (1) and even i "Holiday" (0), 500 reads of each, so sum ends at 500.
        for (int i = 0; i < 1000; ++i) sum += store.GetInt((i & 1) ? "Dead" : "Holiday");
        benchmark::DoNotOptimize(sum);
    }
    // One iteration is 1000 reads, so the reported rate counts single reads.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Read1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
