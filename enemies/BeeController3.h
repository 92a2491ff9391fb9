#pragma once
#include "enemies/PathFlyer.h"

/// The dashing bee (bee kind 3): it flies like a flower stealer, without stealing, and
/// dashes at speed 10 over the leg from point 28 to point 29 of its path. One shot of
/// either kind removes it and pays.
class BeeController3 : public PathFlyer {
public:
    static constexpr float kDashSpeed = 10;

    /// The paths a bee of each side draws from, ends included.
    static constexpr int kSideOneFirst = 0, kSideOneLast = 14;
    static constexpr int kSideTwoFirst = 16, kSideTwoLast = 30;
    /// Whether a bee of side `spawnerID` may draw path `pathID`.
    static bool Draws(int spawnerID, int pathID) {
        return spawnerID == 1 ? pathID >= kSideOneFirst && pathID <= kSideOneLast
                              : pathID >= kSideTwoFirst && pathID <= kSideTwoLast;
    }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;

protected:
    void LowerCount() override;

private:
    void WaypointEvent();
};
