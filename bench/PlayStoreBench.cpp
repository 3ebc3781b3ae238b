// What keeping the level in play costs a drop: one saved play of eight figures
// written to an SQLite store file (one transaction, synchronous FULL), and read
// back as opening the level does.
#include "engine/prefs/SqlitePreferences.h"
#include "play/core/SavedPlay.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

using namespace Vantor::Quiltor;

SavedPlay EightFigures() {
    SavedPlay play;
    play.Fingerprint = 0x12345678u;
    play.ElapsedMilliseconds = 42'000;
    play.Attempts = 9;
    for (int i = 0; i < 8; ++i)
        play.Slots.push_back({i % 4, i % 2 == 0, {i, 7 - i}});
    return play;
}

std::filesystem::path StoreFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quiltor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return std::filesystem::path(pattern) / "preferences.sqlite";
}

void SavePlayToFile(benchmark::State& state) {
    const auto file = StoreFile();
    {
        std::ostringstream quiet;
        Engine::SqlitePreferences store(file, quiet);
        PlayStore plays(store, quiet);
        SavedPlay play = EightFigures();
        for (auto _ : state) {
            ++play.Attempts;
            plays.Save(4, play);
        }
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(SavePlayToFile)->Unit(benchmark::kMillisecond);

void LoadPlayFromFile(benchmark::State& state) {
    const auto file = StoreFile();
    {
        std::ostringstream quiet;
        Engine::SqlitePreferences store(file, quiet);
        PlayStore plays(store, quiet);
        plays.Save(4, EightFigures());
        for (auto _ : state)
            benchmark::DoNotOptimize(plays.Load(4));
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(LoadPlayFromFile)->Unit(benchmark::kMicrosecond);

} // namespace
