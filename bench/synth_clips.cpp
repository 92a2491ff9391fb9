// Cost of the game's sounds: reading every description in data/sounds and synthesising
// every clip, as the sound device's own thread does after start-up.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/core/Data.h"

namespace {

using engine::audio::ClipLibrary;

void BM_SynthesiseAllClips(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        ClipLibrary lib;
        lib.Load(GRUMBO_DATA_DIR);
        seconds = 0;
        for (const std::string& name : lib.Names()) {
            benchmark::DoNotOptimize(lib.Render(name).data());
            seconds += lib.Seconds(name);
        }
    }
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

// One clip at a time, to see which description costs the most.
void BM_SynthesiseClip(benchmark::State& state, const std::string& name) {
    const auto file = std::filesystem::path(GRUMBO_DATA_DIR) / "sounds" / (name + ".json");
    const auto desc = engine::audio::ParseSound(engine::ReadJsonFile(file), file.string());
    for (auto _ : state) benchmark::DoNotOptimize(engine::audio::Synthesise(desc).data());
}
BENCHMARK_CAPTURE(BM_SynthesiseClip, mainmenu, std::string("mainmenu"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, backgroundscenes1, std::string("backgroundscenes1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, playershot, std::string("playershot"))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
