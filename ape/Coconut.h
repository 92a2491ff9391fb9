#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// A coconut thrown by the ape. It first rises or drops straight to just above the ape,
/// then flies down in a straight line, one segment after another at the level's coconut
/// rate, spinning all the while. Once it has touched the player it stops after the running
/// segment and stays there, still spinning. It removes itself when the spawn switch is on;
/// its tag, not its code, decides what its touch does to the player.
class Coconut : public engine::Component {
public:
    engine::Vec2 startPos;      // spawn position; in flight, the start of the running segment
    engine::Vec2 dir;           // each flight segment moves the coconut by minus this
    bool headShot = false;      // it has touched the player: no new segment starts
    bool rightCoconut = false;  // made by the right spawner (set by the spawner)
    int angle = 0;              // degrees added to the rotation by the next spin step

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;

    /// Told by a clean-up zone as it removes the coconut, for the trace.
    void RemovedByZone() const;

    /// The approach: 0.5 s straight up or down to 0.5 above the ape.
    engine::Routine GoDown();
    /// One flight segment; the next starts in the frame this one ends.
    engine::Routine Through();
    /// One spin step every 0.1 s.
    engine::Routine Rotation();

private:
    /// The trace event of a segment's start; kept out of the routine, whose locals outlive
    /// its waits.
    void ReportFlight(float rate) const;
};
