#pragma once
#include "enemies/FlyerSpawner.h"

/// A spawner of all five kinds: five spawn routines side by side, each with its own waits.
/// The blue bees it makes may grab flowers.
class MixedSpawner : public FlyerSpawner {
public:
    engine::TemplateRef bee;        // blue bee
    engine::TemplateRef bee2;       // splitting bee
    engine::TemplateRef bee3;       // dashing bee
    engine::TemplateRef bee4;       // bee kind 4
    engine::TemplateRef butterfly;  // butterfly

    void CheckTemplates(const PathPoints& points, int scene) const override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Routine BeeSpawner1();
    engine::Routine BeeSpawner2();
    engine::Routine BeeSpawner3();
    engine::Routine BeeSpawner4();

protected:
    using FlyerSpawner::FlyerSpawner;
    /// Starts the butterfly routine, the last of the five.
    virtual void StartButterflies() = 0;
};
