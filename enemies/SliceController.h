#pragma once
#include "engine/core/Component.h"

/// One of the four pieces a splitting bee breaks into. Its first frame gives its body the
/// velocity of its SliceID; from then on the physics moves it.
class SliceController : public engine::Component {
public:
    int SliceID = 0;  // 1 to 4, set by the bee right after creating it

    void Start() override;
    void Fields(engine::FieldVisitor& v) override { v.Field("SliceID", SliceID); }
};
