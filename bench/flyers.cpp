// The flyers' costs: frames per second of a busy level (every kind at the last row's
// limit, stings falling), what thousands of path points add to a frame, and the cost of
// making one flyer (its 69 path names bound in a scene of about 7,700 points).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/shell/Runner.h"
#include "rules/ScoreManager.h"

namespace {

// Scene 1 after its first frame, without the player and the ape: no death turns the
// spawn switch on, and the level goes on however long a benchmark runs.
std::unique_ptr<engine::Engine> LevelEngine() {
    engine::EngineOptions o;
    o.assets = engine::AssetFolder();
    auto e = std::make_unique<engine::Engine>(o);
    engine::InstallSystems(*e);
    e->LoadSceneNow(1);
    e->RunFrame();
    for (const char* name : {"Player", "KingGrumbo"})
        if (engine::GameObject* go = e->world.Find(name)) e->Destroy(*go);
    e->RunFrame();
    return e;
}

// Scene 1 at the last row of the level table, the flyers coming and going.
void BM_BusyLevelFrame(benchmark::State& state) {
    auto e = LevelEngine();
    ScoreManager::CatterPathJudge(19);
    for (int i = 0; i < 60 * 20; ++i) e->RunFrame();
    for (auto _ : state) e->RunFrame();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["flyers"] = ScoreManager::numBee1 + ScoreManager::numBee2 +
                               ScoreManager::numBee3 + ScoreManager::numBee4 +
                               ScoreManager::numButter;
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

// A frame of a small scene, with and without a path of `range(0)` points.
void BM_FrameWithPathPoints(benchmark::State& state) {
    engine::EngineOptions o;
    o.assets = engine::AssetFolder();
    engine::Engine e(o);
    for (int i = 0; i < 100; ++i)
        e.Instantiate(nlohmann::json{{"name", "Sprite" + std::to_string(i)},
                                     {"components", {{{"type", "SpriteRenderer"}}}}});
    nlohmann::json points = nlohmann::json::array();
    for (int i = 0; i < state.range(0); ++i) points.push_back({i * 0.01, 0});
    e.Instantiate(nlohmann::json{
        {"name", "Path"}, {"components", {{{"type", "PathController"}}}}, {"points", points}});
    e.RunFrame();
    for (auto _ : state) e.RunFrame();
}
BENCHMARK(BM_FrameWithPathPoints)->Arg(0)->Arg(7000)->Unit(benchmark::kMicrosecond);

// Making a blue bee from its template in a level scene and removing it again.
void BM_SpawnFlyer(benchmark::State& state) {
    auto e = LevelEngine();
    const engine::TemplateRef bee{"BlueBee"};
    for (auto _ : state) {
        engine::GameObject* go = e->Instantiate(bee, {0, 5});
        state.PauseTiming();
        e->Destroy(*go);
        e->RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpawnFlyer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
