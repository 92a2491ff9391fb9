// Frame time during a won level's tally: the score rises every frame and each rise is a
// new best score, so every frame changes the preferences. The data folder is on the real
// disk (/var/tmp), where a durable write costs what it costs on a player's device. The
// second case makes the same durable write inside the frame, as the frame thread did
// before store writes had a thread of their own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/shell/Runner.h"
#include "rules/ScoreManager.h"

namespace {

namespace fs = std::filesystem;

void Tally(benchmark::State& state, bool writeInFrame) {
    const fs::path data = fs::path("/var/tmp") / ("grumbo-tally-" + std::to_string(::getpid()));
    fs::create_directories(data);
    {
        engine::EngineOptions o;
        o.assets = engine::AssetFolder();
        o.dataDir = data;
        engine::Engine e(o);
        engine::InstallSystems(e);
        e.LoadSceneNow(1);
        e.RunFrame();
        ScoreManager* score = ScoreManager::instance.get();
        if (!score) {
            state.SkipWithError("scene 1 has no ScoreManager");
            return;
        }
        for (auto _ : state) {
            score->AddScoreBlueBee();  // a new best score every frame
            if (writeInFrame) engine::WriteFileAtomic(data / "inframe.json", "{\"TopScore\": 1}\n");
            e.RunFrame();
        }
    }
    fs::remove_all(data);
}

void BM_TallyFrame(benchmark::State& state) {
    Tally(state, false);
}
BENCHMARK(BM_TallyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TallyFrameWithTheWriteInTheFrame(benchmark::State& state) {
    Tally(state, true);
}
BENCHMARK(BM_TallyFrameWithTheWriteInTheFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
