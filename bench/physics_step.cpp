// Physics steps per second for a busy level: 300 trigger boxes moved by position every
// step (sprays, flyers) crossing each other and 50 dynamic boxes piled on a floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/shell/Runner.h"

namespace {

int begins = 0;

/// Counts the contact begins, so the reports are part of what is measured.
class BeginCounter : public engine::Component {
public:
    void OnTriggerEnter2D(engine::GameObject&) override { ++begins; }
    void OnCollisionEnter2D(engine::GameObject&) override { ++begins; }
};
GRUMBO_COMPONENT(BeginCounter);

nlohmann::json BoxDesc(const char* body, bool trigger, double size, double x, double y) {
    nlohmann::json components = nlohmann::json::array(
        {{{"type", "BoxCollider2D"}, {"size", {size, size}}, {"isTrigger", trigger}},
         {{"type", "BeginCounter"}}});
    if (*body) components.push_back({{"type", "Rigidbody2D"}, {"bodyType", body}});
    return {{"name", "box"}, {"position", {x, y}}, {"components", components}};
}

struct Orbit {
    engine::GameObject* object;
    float cx, cy, radius, phase, speed;
};

void BM_PhysicsStep(benchmark::State& state) {
    engine::EngineOptions o;
    o.assets = engine::AssetFolder();
    engine::Engine e(o);
    engine::InstallSystems(e);
    auto* physics = e.FindSystem<engine::PhysicsSystem>();

    nlohmann::json floor = BoxDesc("", false, 1, 0, -5);
    floor["scale"] = {30, 1};
    e.Instantiate(floor);
    for (int i = 0; i < 50; ++i)
        e.Instantiate(BoxDesc("Dynamic", false, 0.5, -6 + i % 10 * 1.2, -3.5 + i / 10 * 0.8));
    std::vector<Orbit> orbits;
    for (int i = 0; i < 300; ++i) {
        const float cx = -9.f + static_cast<float>(i % 20),
                    cy = -4.f + static_cast<float>(i / 20) * 0.6f;
        engine::GameObject* go = e.Instantiate(BoxDesc("Kinematic", true, 0.3, cx, cy));
        orbits.push_back({go, cx, cy, 0.5f + static_cast<float>(i % 5) * 0.4f,
                          static_cast<float>(i), 0.02f + static_cast<float>(i % 7) * 0.01f});
    }
    e.RunFrame();  // builds the bodies

    int steps = 0;
    begins = 0;
    for (auto _ : state) {
        for (Orbit& orbit : orbits) {
            orbit.phase += orbit.speed;
            orbit.object->SetPosition({orbit.cx + orbit.radius * std::cos(orbit.phase),
                                       orbit.cy + orbit.radius * std::sin(orbit.phase)});
        }
        physics->Step();
        ++steps;
    }
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["begins/step"] = steps ? static_cast<double>(begins) / steps : 0;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
