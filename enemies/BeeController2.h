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

    BeeController2();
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
    /// Over the garden it reacts to shots as well as dropping stings.
    void OpenToShots(bool on) override;
    /// At waypoint 12 the garden trigger is cleared a moment after it was set.
    void OwnStep() override;
    bool changedColour() const override { return beeState2; }

private:
    void Split();
};
