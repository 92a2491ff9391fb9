#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// On the HUD: adds the "DEMO" label while the game plays by itself.
class DemoLabel : public engine::Component {
public:
    engine::TemplateRef label;
    engine::Vec3 at;  // where it shows

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};
