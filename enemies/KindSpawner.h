#pragma once
#include "enemies/FlyerSpawner.h"

/// What tells the single-kind spawners apart.
struct KindSpawnerSpec {
    FlyerKind kind;
    const char* field;  // the template field's name in scenes
    int side;           // the spawnerID it gives
};

/// A spawner of one kind on one side: one spawn routine, `Spawner`.
class KindSpawner : public FlyerSpawner {
public:
    void CheckTemplates(const PathPoints& points, int scene) const override {
        CheckTemplate(spec_.kind, flyer_, points, scene);
    }
    void Start() override { StartRoutine(Spawner()); }
    void Fields(engine::FieldVisitor& v) override { v.Field(spec_.field, flyer_); }

    engine::Routine Spawner();

protected:
    explicit KindSpawner(const KindSpawnerSpec& spec) : FlyerSpawner(spec.side), spec_(spec) {}
    engine::TemplateRef flyer_;  // the flyer it makes, under the field name of its class

private:
    const KindSpawnerSpec& spec_;
};
