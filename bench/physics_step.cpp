// Physics steps per second for a level of 10 to 1,000 bodies: trigger boxes moved by
// position every step (sprays, flyers) crossing each other and dynamic boxes piled on a
// floor; beside a bare Box2D world with the same bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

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

/// The level's layout for `bodies` bodies: a static floor, a seventh of them dynamic
/// boxes piled on it, the rest small kinematic triggers moved by position every step.
std::vector<Orbit> BuildLevel(engine::Engine& e, int bodies) {
    nlohmann::json floor = BoxDesc("", false, 1, 0, -5);
    floor["scale"] = {30, 1};
    e.Instantiate(floor);
    const int dynamic = bodies / 7;
    for (int i = 0; i < dynamic; ++i)
        e.Instantiate(BoxDesc("Dynamic", false, 0.5, -6 + i % 10 * 1.2, -3.5 + i / 10 * 0.8));
    std::vector<Orbit> orbits;
    for (int k = 0; k < bodies - dynamic; ++k) {
        const float cx = -9.f + static_cast<float>(k % 20),
                    cy = -4.f + static_cast<float>(k / 20 % 16) * 0.6f;
        engine::GameObject* go = e.Instantiate(BoxDesc("Kinematic", true, 0.3, cx, cy));
        orbits.push_back({go, cx, cy, 0.5f + static_cast<float>(k % 5) * 0.4f,
                          static_cast<float>(k), 0.02f + static_cast<float>(k % 7) * 0.01f});
    }
    return orbits;
}

void BM_PhysicsBodies(benchmark::State& state) {
    engine::EngineOptions o;
    o.assets = engine::AssetFolder();
    engine::Engine e(o);
    engine::InstallSystems(e);
    auto* physics = e.FindSystem<engine::PhysicsSystem>();
    std::vector<Orbit> orbits = BuildLevel(e, static_cast<int>(state.range(0)));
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
// 350: 300 triggers crossing each other and 50 dynamic boxes, a busy level.
BENCHMARK(BM_PhysicsBodies)->Arg(10)->Arg(100)->Arg(350)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same bodies in a bare Box2D world, moved and stepped alike, its contacts read.
void BM_BareBox2D(benchmark::State& state) {
    b2World world({0, -9.81f});
    world.SetAllowSleeping(false);
    b2BodyDef floorDef;
    floorDef.position = {0, -5};
    b2PolygonShape floorShape;
    floorShape.SetAsBox(15, 0.5f);
    world.CreateBody(&floorDef)->CreateFixture(&floorShape, 1);
    struct BareOrbit {
        b2Body* body;
        float cx, cy, radius, phase, speed;
    };
    std::vector<BareOrbit> orbits;
    const int bodies = static_cast<int>(state.range(0));
    const int dynamic = bodies / 7;
    for (int i = 0; i < bodies; ++i) {
        b2BodyDef def;
        b2PolygonShape shape;
        b2FixtureDef fix;
        fix.shape = &shape;
        fix.density = 1;
        if (i < dynamic) {
            def.type = b2_dynamicBody;
            def.position = {-6 + i % 10 * 1.2f, -3.5f + i / 10 * 0.8f};
            shape.SetAsBox(0.25f, 0.25f);
            world.CreateBody(&def)->CreateFixture(&fix);
            continue;
        }
        const int k = i - dynamic;
        const float cx = -9.f + static_cast<float>(k % 20),
                    cy = -4.f + static_cast<float>(k / 20 % 16) * 0.6f;
        def.type = b2_kinematicBody;
        def.position = {cx, cy};
        shape.SetAsBox(0.15f, 0.15f);
        fix.isSensor = true;
        b2Body* b = world.CreateBody(&def);
        b->CreateFixture(&fix);
        orbits.push_back({b, cx, cy, 0.5f + static_cast<float>(k % 5) * 0.4f, static_cast<float>(k),
                          0.02f + static_cast<float>(k % 7) * 0.01f});
    }
    int touching = 0;
    for (auto _ : state) {
        for (BareOrbit& o : orbits) {
            o.phase += o.speed;
            o.body->SetTransform(
                {o.cx + o.radius * std::cos(o.phase), o.cy + o.radius * std::sin(o.phase)}, 0);
        }
        world.Step(1.f / 60, 8, 3);
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
            touching += c->IsTouching();
    }
    benchmark::DoNotOptimize(touching);
}
BENCHMARK(BM_BareBox2D)->Arg(10)->Arg(100)->Arg(350)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
