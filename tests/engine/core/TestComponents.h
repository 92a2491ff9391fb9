#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Singleton.h"

/// Records what the engine called, in order, into one shared log.
struct CallLog {
    static std::vector<std::string>& Get() {
        static std::vector<std::string> log;
        return log;
    }
    static void Add(const std::string& s) { Get().push_back(s); }
};

/// A component with data fields of several kinds, which logs its hooks.
class ProbeComponent : public engine::Component {
public:
    float speed = 1;  // construction default, replaced by template values
    std::string label = "default";
    engine::ObjectRef target;
    int updates = 0;

    void Awake() override { CallLog::Add("awake " + gameObject().name); }
    void Start() override { CallLog::Add("start " + gameObject().name + " " + label); }
    void Update() override {
        ++updates;
        CallLog::Add("update " + gameObject().name);
    }
    void Fields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("target", target);
    }
};

/// A scene singleton that survives loads and keeps a routine running.
class KeeperSingleton : public engine::Component, public engine::SceneSingleton<KeeperSingleton> {
public:
    int ticks = 0;
    void Awake() override {
        if (!ClaimInstance(this)) return;
        gameObject().DontDestroyOnLoad();
    }
    void Start() override { StartRoutine(Tick()); }
    engine::Routine Tick() {
        for (;;) {
            co_await engine::Wait{0.5f};
            ++ticks;
        }
    }
};

/// Draws random numbers into the trace.
class DiceComponent : public engine::Component {
public:
    void Update() override {
        engine::Engine::Get()
            .trace.Begin("dice")
            .Int("i", engine::Random::Range(1, 6))
            .Num("r", engine::Random::Range(0.f, 1.f));
    }
};
