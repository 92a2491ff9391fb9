#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/physics/Rigidbody2D.h"

/// The power-up hanging beside the ape. It watches the ape's height: while the ape is low
/// it rests, while the ape hangs in the middle band and can be shot it jiggles sideways, and
/// once the ape has been pushed high it drops under gravity, for good. Landing on the
/// player character it is gone; the character's side of that collision starts the big-shot
/// period. Its body holds it still until the drop.
class Rocket : public engine::Component, public engine::SceneSingleton<Rocket> {
public:
    bool inSwingProcess = false;
    bool fallDown = false;  // released; never cleared, so a dropped rocket is never put back
    engine::Ref<engine::Rigidbody2D> myBody;
    engine::Vec2 firstPos;   // rest position: where it is at start
    engine::Vec2 secondPos;  // the jiggle's other position, 0.1 to the right

    void Awake() override { ClaimInstance(this); }
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(engine::GameObject& other) override;

    /// One jiggle: 0.35 s at the side, 0.35 s back at rest.
    engine::Routine Swing();

private:
    void MoveTo(engine::Vec2 p);
    void Release();
    void Report(const char* what);

    bool resting_ = false;  // the last report was "rest"
};
