#pragma once
#include "enemies/PathFlyer.h"

/// The splitting bee (bee kind 2): over the garden a first small shot changes its colour,
/// a second splits it into four slice pieces and pays; a big shot removes it unpaid.
class BeeController2 : public PathFlyer {
public:
    bool enableToCol = false;       // reacts to shots
    bool beeState2 = false;         // has changed colour
    engine::TemplateRef slice;      // the piece it breaks into
    engine::TemplateRef beeBullet;  // a sting
    bool canShot = false;

    /// The paths a bee of each side draws from, ends included.
    static constexpr int kSideOneFirst = 0, kSideOneLast = 13;
    static constexpr int kSideTwoFirst = 15, kSideTwoLast = 28;
    /// Whether a bee of side `spawnerID` may draw path `pathID`.
    static bool Draws(int spawnerID, int pathID) {
        return spawnerID == 1 ? pathID >= kSideOneFirst && pathID <= kSideOneLast
                              : pathID >= kSideTwoFirst && pathID <= kSideTwoLast;
    }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
    void Fields(engine::FieldVisitor& v) override;

    /// Clears the over-the-garden trigger a moment after it was set.
    engine::Routine ResetFlyAnim6();
    /// A sting routine that none of the bee's own steps starts: waits 7 to 10 s, drops a
    /// sting if it may, and starts afresh.
    engine::Routine BeeShot();

protected:
    void LowerCount() override;

private:
    void WaypointEvent();
    void Split();
    /// The trigger `plain`, or its "b" variant once the bee has changed colour.
    void SetOutTrigger(const char* plain, const char* changed);
};
