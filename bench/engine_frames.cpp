// Frames per second of a headless scene with 2,000 objects, each running a per-frame step
// and a timed routine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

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

}  // namespace

BENCHMARK_MAIN();
