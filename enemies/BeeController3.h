#pragma once
#include "enemies/PathFlyer.h"

/// The dashing bee (bee kind 3): it flies like a flower stealer, without stealing, and
/// dashes at speed 10 over the leg from point 28 to point 29 of its path. One shot of
/// either kind removes it and pays.
class BeeController3 : public PathFlyer {
public:
    static constexpr float kDashSpeed = 10;

    BeeController3();
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
};
