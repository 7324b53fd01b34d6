// Loading the preferences file: the cost must grow with the number of entries,
// not with its square, so a store of 100,000 entries opens in well under a second.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own holding a saved store of `entries` ints, floats and strings.
class SavedStore {
public:
    explicit SavedStore(int entries) {
        engine::Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "garden-bench-prefs-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        file_ = dir_ / "prefs.json";
        engine::Preferences::UseFile(file_);
        for (int i = 0; i < entries; ++i) {
            const std::string key = "Plot." + std::to_string(i);
            switch (i % 3) {
                case 0: engine::Preferences::SetInt(key + ".Coins", i); break;
                case 1: engine::Preferences::SetFloat(key + ".Growth", static_cast<float>(i) / 7.0f); break;
                default: engine::Preferences::SetString(key + ".Seed", "Sunflower " + std::to_string(i)); break;
            }
        }
        engine::Preferences::Save();
        engine::Preferences::UseMemory();
    }
    ~SavedStore() {
        engine::Preferences::UseMemory();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    const fs::path& file() const { return file_; }

private:
    fs::path dir_;
    fs::path file_;
};

void Report(benchmark::State& state, const SavedStore& store) {
    const auto entries = state.range(0);
    state.SetComplexityN(entries);
    state.counters["per_entry"] = benchmark::Counter(static_cast<double>(state.iterations()) * entries,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(store.file()));
}

// The yardstick: reading the same file's bytes, the least a load can cost.
void BM_PreferencesReadFileBytes(benchmark::State& state) {
    SavedStore store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream in(store.file(), std::ios::binary);
        std::string bytes(fs::file_size(store.file()), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, store);
}
BENCHMARK(BM_PreferencesReadFileBytes)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Opening the store: lock, read, parse and check every entry.
void BM_PreferencesLoad(benchmark::State& state) {
    SavedStore store(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::Preferences::UseFile(store.file());
    if (engine::Preferences::Keys().size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("the saved store did not load whole");
    engine::Preferences::UseMemory();
    Report(state, store);
}
BENCHMARK(BM_PreferencesLoad)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
