// Frames per second of a headless scene with 2,000 objects, each running a per-frame step
// and a timed routine; and the engine's own cost per object beside a bare loop of virtual
// calls doing the same work.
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

}  // namespace

// The calls the engine makes on each component every frame, Update and OnFrameEnd, with
// nothing around them: one object of a class with its own Update, made separately, per
// entry, each called through its vtable. The classes are outside the anonymous namespace
// and Update is kept out of line because the engine's walk sees neither the classes nor
// their code: with the whole class tree in view the compiler proves every object a
// BareTick, inlines `++ticks` and drops the OnFrameEnd loop, which is no longer a loop
// of virtual calls (BM_BareInlinedLoop below shows that case).
namespace bare {
struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
    virtual void OnFrameEnd() {}
};
struct Tick : Base {
    int ticks = 0;
    [[gnu::noinline]] void Update() override { ++ticks; }
};
}  // namespace bare

namespace {

void BM_BareVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<bare::Base>> objects;
    for (int64_t i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<bare::Tick>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        for (auto& o : objects) o->OnFrameEnd();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

// The same loop with every class in view of the compiler: it becomes one increment per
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
