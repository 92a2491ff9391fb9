// Bare Box2D baseline: `box2d BODIES STEPS` steps a world laid out like a busy level
// (one static floor, a seventh of the bodies dynamic boxes piled on it, the rest small
// kinematic trigger boxes moved by position every step) and reads its contacts. Prints
// the microseconds per step.
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const int bodies = argc > 1 ? std::atoi(argv[1]) : 350;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 36000;
    b2World world({0, -9.81f});
    world.SetAllowSleeping(false);
    b2BodyDef floorDef;
    floorDef.position = {0, -5};
    b2PolygonShape floorShape;
    floorShape.SetAsBox(15, 0.5f);
    world.CreateBody(&floorDef)->CreateFixture(&floorShape, 1);
    struct Orbit {
        b2Body* body;
        float cx, cy, radius, phase, speed;
    };
    std::vector<Orbit> orbits;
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
        const float cx = -9.f + float(k % 20), cy = -4.f + float(k / 20 % 16) * 0.6f;
        def.type = b2_kinematicBody;
        def.position = {cx, cy};
        shape.SetAsBox(0.15f, 0.15f);
        fix.isSensor = true;
        b2Body* b = world.CreateBody(&def);
        b->CreateFixture(&fix);
        orbits.push_back(
            {b, cx, cy, 0.5f + float(k % 5) * 0.4f, float(k), 0.02f + float(k % 7) * 0.01f});
    }
    long touching = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int s = 0; s < steps; ++s) {
        for (Orbit& o : orbits) {
            o.phase += o.speed;
            o.body->SetTransform(
                {o.cx + o.radius * std::cos(o.phase), o.cy + o.radius * std::sin(o.phase)}, 0);
        }
        world.Step(1.f / 60, 8, 3);
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
            touching += c->IsTouching();
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%.3f\n", us / steps);
    return touching < 0;
}
