#pragma once
#include <string>

#include "engine/core/Component.h"

/// Put on an enemy (or its template): a spray shot touching it shows the hit there through
/// HitFeedback, a flash and "+points". With `whileTag` set, only while the object carries
/// that tag (a caterpillar pays only while deadly). It changes nothing in the enemy.
class SprayHitSign : public engine::Component {
public:
    int points = 100;
    std::string whileTag;

    void OnTriggerEnter2D(engine::GameObject& other) override;
    void Fields(engine::FieldVisitor& v) override;
};
