// Frames per second of a headless scene with 2,000 objects, each running a per-frame step
// and a timed routine; and the engine's own cost per object beside a bare loop doing the
// same work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/shell/Runner.h"

namespace {

class Busy : public engine::Component {
public:
    float phase = 0;
    void Start() override { StartRoutine(Bob()); }
    void Update() override {
        phase += engine::Time::deltaTime();
        auto p = gameObject().localPosition;
        gameObject().localPosition = {p.x, p.y + (phase > 1 ? -0.001f : 0.001f)};
    }
    engine::Routine Bob() {
        for (;;) {
            co_await engine::Wait{engine::Random::Range(0.05f, 0.5f)};
            phase = 0;
            co_await engine::NextFrame{};
        }
    }
};
GRUMBO_COMPONENT(Busy);

void BM_HeadlessFrame(benchmark::State& state) {
    engine::EngineOptions o;
    o.assets = engine::AssetFolder();
    engine::Engine e(o);
    for (int i = 0; i < 2000; ++i) {
        std::string name = std::to_string(i);
        nlohmann::json desc = {{"name", name},
                               {"components", nlohmann::json::array({{{"type", "Busy"}}})}};
        desc["position"] = {i % 40 * 0.1, i / 40 * 0.1};
        e.Instantiate(desc);
    }
    e.RunFrame();
    for (auto _ : state) e.RunFrame();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

/// One counter step a frame: the component's own work is as small as it gets, so what is
/// measured is the engine's frame around it.
class Tick : public engine::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};
GRUMBO_COMPONENT(Tick);

void BM_EngineFrame(benchmark::State& state) {
    engine::EngineOptions o;
    o.assets = engine::AssetFolder();
    engine::Engine e(o);
    const nlohmann::json desc = {{"name", "t"},
                                 {"components", nlohmann::json::array({{{"type", "Tick"}}})}};
    for (int64_t i = 0; i < state.range(0); ++i) e.Instantiate(desc);
    e.RunFrame();
    for (auto _ : state) e.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

// What the engine's walk does, with nothing around it: one object of a class with its own
// Update per entry, made separately, walked twice a frame (Update, then OnFrameEnd). With
// every class in view the compiler proves each object an InlinedTick and inlines the
// calls, as the engine's walk does within a run of one component type: one increment per
// object through its pointer, and no call at all.
struct InlinedBase {
    virtual ~InlinedBase() = default;
    virtual void Update() = 0;
    virtual void OnFrameEnd() {}
};
struct InlinedTick : InlinedBase {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_BareInlinedLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<InlinedBase>> objects;
    for (int64_t i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<InlinedTick>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        for (auto& o : objects) o->OnFrameEnd();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareInlinedLoop)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
