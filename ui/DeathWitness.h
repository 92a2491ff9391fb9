#pragma once
#include "engine/core/Component.h"

/// Sits on the player, after its controller, and tells the DeathMark what killed it: the
/// enemy of the contact that began the death, else, at the next frame, the ape's fall or
/// the countdown. It only reads the player.
class DeathWitness : public engine::Component {
public:
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;

private:
    bool told_ = false;  // this death has been told
};
