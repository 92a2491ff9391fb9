#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

/// The garden: a scene singleton whose child objects are its flowers. At the end of a won
/// level it pays the surviving flowers one by one, then hands over to the next level.
class FlowerManager : public engine::Component, public engine::SceneSingleton<FlowerManager> {
public:
    int32_t numChild = 0;          // flowers (children) at the first end-of-level call
    int32_t number = 0;            // index of the next flower to pay
    bool oneShot = false;          // numChild has been taken
    bool oneShot2 = false;         // the flower list has been taken
    bool inDeleteProcess = false;  // the tally has started; never cleared
    engine::ObjectRef flower1, flower2, flower3, flower4, flower5;

    static constexpr int32_t kMaxFlowers = 5;
    /// Seconds before and after each payment.
    static constexpr float kPayStep = 0.1f;
    /// Seconds from the last flower to the next-level step.
    static constexpr float kNextLevelDelay = 1.5f;

    void Awake() override;
    void Actions(engine::ActionVisitor& v) override;

    /// Starts the flower tally; later calls change nothing.
    void AddScoreFlower();
    /// Pays one flower, then starts the run for the next, or the next-level step.
    engine::Routine DeleteFlower();

private:
    engine::ObjectRef* Flower(int32_t index);
    void PayFlower(int32_t index);
};
