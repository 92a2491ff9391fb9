#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// One of the two places from which the ape's throws launch a coconut, at the ape's
/// throwing hand on its side. The two spawners differ only in the side they tell the
/// coconut, which sets the spread of its flight.
class CoconutSpawner : public engine::Component {
public:
    engine::TemplateRef coconut;

    void Fields(engine::FieldVisitor& v) override { v.Field("coconut", coconut); }
    /// Launches one coconut from here.
    void Spawn();

protected:
    explicit CoconutSpawner(bool right) : right_(right) {}

private:
    const bool right_;
};
